// The document: New, Open, Save, Save As and the close query against every
// answer to the prompt and the dialogs; the caption; the project file format.
#include <QtTest>

#include <QPlainTextEdit>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/LemmPars.h"
#include "tests/window/WindowFixture.h"

// Drives a scripted main window through its menu actions, keys and close, then compares the
// editor's text, the captions, the modified mark, the boxes shown and the bytes on disk. QtTest
// calls init and cleanup around each data row, so a row starts with a fresh window and fresh
// files. The shared script carries answers to the window and brings back a record of the
// questions, file dialogs and messages. Its replies and choices must be in place before the
// command that uses them, and after prepare(), which empties it. The metatype declaration serves
// the columns that hold lists of TAnswer.
Q_DECLARE_METATYPE(TAnswer)

class TestDocument : public WindowTest {
    Q_OBJECT

private:
    // The prompt's replies and the files chosen in the dialogs ("" cancels one).
    void answer(const QList<TAnswer>& replies, const QStringList& choices)
    {
        // Replies are appended in order, so the first one answers the first question.
        for (const TAnswer reply : replies)
            script.replies.push_back(reply);
        // An empty name becomes nullopt, the cancelled dialog; other names become full paths in
        // the test folder. {"saved.mv", ""} thus accepts the first dialog and cancels the second.
        for (const QString& choice : choices)
            script.choices.push_back(choice.isEmpty() ? std::optional<QString>() : path(choice));
    }
    // The document in one of its four states: untitled or named, clean or modified.
    void prepare(bool named, bool changed)
    {
        // Must come before the typing: the window is still unmodified here, so opening start.mv
        // raises no question that would need a scripted reply.
        if (named)
            openFile(path("start.mv"));
        // The X lands at the start of the text: "A = 1" becomes "XA = 1", and an untitled document
        // holds just "X". The expected values in the tests rely on this.
        if (changed)
            type("X");
        // Drops what opening start.mv recorded, so that a test counts only its own dialogs and
        // messages. It also drops pending answers, hence answer() has to follow prepare().
        script = {};
    }

private slots:
    void init()
    {
        window = OpenScriptedWindow(script);
        // The tests send key presses to the editor, so they wait until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Written anew each time because some tests save over start.mv, while commandOutcomes()
        // compares its bytes with this text.
        write(path("start.mv"), "A = 1");
        write(path("other.mv"), "B = 2\nC = 3");
        QFile::remove(path("saved.mv"));
    }
    void cleanup() { DeleteScriptedWindow(window); }

    // Each row gives the starting state, the answers, and then the whole state expected
    // afterwards. A new row must fill the columns in the order declared here, since the stream
    // operators assign them by position.
    void commandOutcomes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<TAnswer>>("replies");
        QTest::addColumn<QStringList>("choices"); // file names; "" cancels the dialog
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name"); // "untitled" or a file name in the folder
        QTest::addColumn<bool>("stillModified");
        QTest::addColumn<QByteArray>("saved"); // saved.mv afterwards
        QTest::addColumn<QStringList>("dialogs");
        const QList<TAnswer> none;
        const QList<TAnswer> yes{TAnswer::Yes}, no{TAnswer::No}, cancel{TAnswer::Cancel};
        // What ReadBytes() gives for a file that does not exist. It differs from an empty
        // QByteArray, which stands for a file of zero bytes.
        const QByteArray nothing("<none>");
        QTest::newRow("new, untitled, unchanged") << "new" << false << false << none << QStringList{} << "" << "untitled" << false << nothing << QStringList{};
        QTest::newRow("new, named, unchanged") << "new" << true << false << none << QStringList{} << "" << "untitled" << false << nothing << QStringList{};
        QTest::newRow("new, modified, no") << "new" << true << true << no << QStringList{} << "" << "untitled" << false << nothing << QStringList{};
        // Yes to the prompt brings up the save dialog even though the document already has the
        // name start.mv. The text goes to the chosen saved.mv and start.mv keeps its old bytes.
        QTest::newRow("new, modified, yes, saved") << "new" << true << true << yes << QStringList{"saved.mv"} << "" << "untitled" << false << QByteArray("XA = 1") << QStringList{"save"};
        // Cancelling the save dialog cancels the whole command: text, name and modified mark stay
        // as they were.
        QTest::newRow("new, modified, yes, save cancelled") << "new" << true << true << yes << QStringList{""} << "XA = 1" << "start.mv" << true << nothing << QStringList{"save"};
        QTest::newRow("new, modified, cancel") << "new" << true << true << cancel << QStringList{} << "XA = 1" << "start.mv" << true << nothing << QStringList{};
        QTest::newRow("open, unchanged, chosen") << "open" << true << false << none << QStringList{"other.mv"} << "B = 2\nC = 3" << "other.mv" << false << nothing << QStringList{"open"};
        QTest::newRow("open, unchanged, cancelled") << "open" << true << false << none << QStringList{""} << "A = 1" << "start.mv" << false << nothing << QStringList{"open"};
        QTest::newRow("open, modified, no, chosen") << "open" << true << true << no << QStringList{"other.mv"} << "B = 2\nC = 3" << "other.mv" << false << nothing << QStringList{"open"};
        QTest::newRow("open, modified, yes, saved, chosen") << "open" << true << true << yes << QStringList{"saved.mv", "other.mv"} << "B = 2\nC = 3" << "other.mv" << false << QByteArray("XA = 1") << QStringList{"save", "open"};
        // The two steps are independent: the save has succeeded and cleared the mark before the
        // open dialog is cancelled. The document still keeps the name start.mv, not that of the
        // copy just written.
        QTest::newRow("open, modified, yes, saved, open cancelled") << "open" << true << true << yes << QStringList{"saved.mv", ""} << "XA = 1" << "start.mv" << false << QByteArray("XA = 1") << QStringList{"save", "open"};
        QTest::newRow("open, modified, yes, save cancelled: no open dialog") << "open" << true << true << yes << QStringList{""} << "XA = 1" << "start.mv" << true << nothing << QStringList{"save"};
        QTest::newRow("open, modified, cancel") << "open" << true << true << cancel << QStringList{} << "XA = 1" << "start.mv" << true << nothing << QStringList{};
        // Without a name, Save behaves like Save As and asks for a file; the document then takes
        // the chosen name.
        QTest::newRow("save, untitled, chosen") << "save" << false << true << none << QStringList{"saved.mv"} << "X" << "saved.mv" << false << QByteArray("X") << QStringList{"save"};
        QTest::newRow("save, untitled, cancelled") << "save" << false << true << none << QStringList{""} << "X" << "untitled" << true << nothing << QStringList{"save"};
        QTest::newRow("save as, chosen") << "save as" << true << true << none << QStringList{"saved.mv"} << "XA = 1" << "saved.mv" << false << QByteArray("XA = 1") << QStringList{"save"};
        QTest::newRow("save as, cancelled") << "save as" << true << true << none << QStringList{""} << "XA = 1" << "start.mv" << true << nothing << QStringList{"save"};
    }
    void commandOutcomes()
    {
        QFETCH(QString, command);
        QFETCH(bool, named);
        QFETCH(bool, changed);
        QFETCH(QList<TAnswer>, replies);
        QFETCH(QStringList, choices);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, stillModified);
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, dialogs);
        prepare(named, changed);
        answer(replies, choices);
        // A command other than the three compared here ends up as Save As, so a misspelt name in a
        // row would silently test that action.
        QAction* action = command == "new" ? window->mnuNew : command == "open" ? window->mnuOpen
                        : command == "save" ? window->mnuSave : window->mnuSaveAs;
        action->trigger();

        QCOMPARE(window->mEditor->toPlainText(), text);
        // The caption shows the full path of a named document, but a fixed bare name for an
        // untitled one.
        const QString fileName = name == "untitled" ? QStringLiteral("Безымянный.mv") : path(name);
        QCOMPARE(window->windowTitle(), "Mirvalto 1.0.0 - [" + fileName + (stillModified ? "*" : "") + "]");
        QCOMPARE(modified(), stillModified);
        QCOMPARE(ReadBytes(path("saved.mv")), saved);
        QCOMPARE(ReadBytes(path("start.mv")), QByteArray("A = 1")); // never written by these commands
        QStringList kinds;
        // A record has the form "kind|path"; only the part before the first bar is kept, so
        // "save|/folder/saved.mv" counts as "save". Comparing the lists checks the order of the
        // dialogs as well as their number.
        for (const QString& shown : script.fileDialogs)
            kinds.append(shown.section(u'|', 0, 0));
        QCOMPARE(kinds, dialogs);
        // One question per scripted reply: a prompt that was skipped or shown once too often fails
        // here, even if the resulting text happens to be right.
        QCOMPARE(script.questions.size(), qsizetype(replies.size()));
        QVERIFY(script.messages.empty());
    }

    void saveWritesTheNamedFileWithoutAsking()
    {
        prepare(true, true);
        // No choice is scripted, and the empty list of file dialogs below confirms that a named
        // document is saved straight to its own file.
        window->mnuSave->trigger();
        QCOMPARE(ReadBytes(path("start.mv")), QByteArray("XA = 1"));
        QVERIFY(!modified());
        QVERIFY(script.fileDialogs.isEmpty());
        window->mnuSave->trigger(); // unchanged: written again all the same
        QCOMPARE(ReadBytes(path("start.mv")), QByteArray("XA = 1"));
    }

    // The prompt has the same three answers as for New and Open, but the outcome is whether the
    // window closes. All rows start from the named start.mv.
    void closeQuery_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<TAnswer>>("replies");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("unchanged") << false << QList<TAnswer>{} << QStringList{} << true << QByteArray("<none>");
        QTest::newRow("no") << true << QList<TAnswer>{TAnswer::No} << QStringList{} << true << QByteArray("<none>");
        QTest::newRow("yes, saved") << true << QList<TAnswer>{TAnswer::Yes} << QStringList{"saved.mv"} << true << QByteArray("XA = 1");
        QTest::newRow("yes, save cancelled") << true << QList<TAnswer>{TAnswer::Yes} << QStringList{""} << false << QByteArray("<none>");
        QTest::newRow("cancel") << true << QList<TAnswer>{TAnswer::Cancel} << QStringList{} << false << QByteArray("<none>");
        // The folder in this path does not exist, so writing fails after the dialog was accepted.
        // The window must stay open, or the edits would be lost.
        QTest::newRow("yes, save fails") << true << QList<TAnswer>{TAnswer::Yes} << QStringList{"no such folder/saved.mv"} << false << QByteArray("<none>");
    }
    void closeQuery()
    {
        QFETCH(bool, changed);
        QFETCH(QList<TAnswer>, replies);
        QFETCH(QStringList, choices);
        QFETCH(bool, closes);
        QFETCH(QByteArray, saved);
        prepare(true, changed);
        answer(replies, choices);
        // A refused close event leaves the window visible, so its visibility tells how the query
        // was decided.
        window->close();
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(ReadBytes(path("saved.mv")), saved);
        // A close that was refused must leave the document marked as modified, or the next close
        // would go through without a question.
        if (!closes)
            QVERIFY(modified());
    }

    // Two captions are checked: the window title has the program name first and the full path, the
    // application title has the bare file name first and the program name last. The star sits
    // inside the brackets in both.
    void captionShowsNameAndMark()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Mirvalto 1.0.0 - [Безымянный.mv]"));
        QCOMPARE(ApplicationTitle(), QStringLiteral("[Безымянный.mv] - Mirvalto 1.0.0"));
        type("A");
        QCOMPARE(window->windowTitle(), QStringLiteral("Mirvalto 1.0.0 - [Безымянный.mv*]"));
        QCOMPARE(ApplicationTitle(), QStringLiteral("[Безымянный.mv*] - Mirvalto 1.0.0"));
        script.choices.push_back(path("sum.mv"));
        window->mnuSaveAs->trigger();
        QCOMPARE(window->windowTitle(), "Mirvalto 1.0.0 - [" + path("sum.mv") + "]");
        QCOMPARE(ApplicationTitle(), QStringLiteral("[sum.mv] - Mirvalto 1.0.0"));
        // The icon text follows the short form, not the window title.
        QCOMPARE(window->windowIconText(), ApplicationTitle());
    }

    // Save As renames the document to saved.mv, and a new edit makes New ask again. The prompt
    // must then name saved.mv, not start.mv.
    void promptNamesTheDocumentAndDialogsRememberTheirFile()
    {
        prepare(true, true);
        script.choices = {path("saved.mv")};
        window->mnuSaveAs->trigger();
        type("Y");
        script.replies = {TAnswer::Yes};
        script.choices = {std::nullopt};
        window->mnuNew->trigger();
        QCOMPARE(script.questions.last(), "Вопрос?|Данные в файле " + path("saved.mv") + " были изменены. Сохранить их?");
        // The dialog was cancelled, so the path in this record cannot come from the scripted
        // choice: it is the file the dialog was offered at the start.
        QCOMPARE(script.fileDialogs.last(), "save|" + path("saved.mv"));
    }

    // The modified mark stays once anything was edited, even when undo brings back the original
    // text. Qt's own document flag would be cleared on undoing back to the clean state, so it
    // alone does not give this result.
    void anEditUndoneStillCounts()
    {
        type("A");
        QTest::keyClick(window->mEditor, Qt::Key_Backspace);
        QVERIFY(modified());
        // Typing and Backspace may be separate undo steps: the first undo brings the A back, the
        // second removes it.
        window->mEditor->undo();
        window->mEditor->undo();
        QCOMPARE(window->mEditor->toPlainText(), QString());
        QVERIFY(modified());
    }

    // Pairs the bytes of a file with those written when it is opened and saved unchanged. CR LF, a
    // lone LF and a lone CR each count as one break, and each is written as CR LF.
    void fileFormatRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("savedAgain");
        // Holds 254 bytes, among them zero and 0x98, which has no character in Windows-1251. Those
        // must survive the trip through the editor too. CR and LF are left out because they are
        // normalised, as the later rows show.
        QByteArray everyByte;
        for (int byte = 0; byte < 256; ++byte)
            if (byte != '\r' && byte != '\n')
                everyByte.append(char(byte));
        QTest::newRow("every byte but the line breaks") << everyByte << everyByte;
        QTest::newRow("CR LF stays") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        // The LF ends one line and the CR after it ends another, so an empty line appears between
        // a and b. Only the order CR LF merges into a single break.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("zero bytes") << QByteArray() << QByteArray();
        QTest::newRow("no break appended") << QByteArray("X = 1") << QByteArray("X = 1");
    }
    void fileFormatRoundTrips()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, savedAgain);
        write(path("in.mv"), file);
        openFile(path("in.mv"));
        // Loading fills the editor but must not count as an edit.
        QVERIFY(!modified());
        script.choices.push_back(path("out.mv"));
        window->mnuSaveAs->trigger();
        QCOMPARE(ReadBytes(path("out.mv")), savedAgain);
    }

    void saveRefusesCharactersOutsideTheCodePage()
    {
        // These are seven characters, so the Ω that follows is the eighth; the message counts
        // positions from 1.
        type("A = 1; ");
        window->mEditor->insertPlainText(QStringLiteral("Ω"));
        script.choices.push_back(path("saved.mv"));
        window->mnuSaveAs->trigger();
        // The refusal comes without leaving even a partial or empty file at the chosen path.
        QCOMPARE(ReadBytes(path("saved.mv")), QByteArray("<none>"));
        QVERIFY(modified());
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].icon, QMessageBox::Critical);
        QVERIFY2(script.messages[0].text.contains("символ «Ω» (U+03A9) в позиции 8"), qPrintable(script.messages[0].text));
    }

    // The box names the file whole, also with characters Windows-1251 lacks.
    void failedSaveKeepsEverything()
    {
        prepare(true, true);
        script.replies = {TAnswer::Yes};
        script.choices = {path("no folder Ωμέγα/saved.mv")};
        // New asks, gets Yes, and the save fails because the folder is missing. The command must
        // stop there instead of clearing text that was not stored.
        window->mnuNew->trigger();
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("XA = 1"));
        QVERIFY(modified());
        QCOMPARE(script.messages.size(), 1u);
        QVERIFY2(script.messages[0].text.contains(path("no folder Ωμέγα/saved.mv")), qPrintable(script.messages[0].text));
    }

    // The underlines of a failed run hold cursors into the document: none may
    // be alive while New or Open clears it, or the document's list of cursors
    // keeps freed ones.
    void replacingTheTextDropsTheMarksFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("New, No") << "new";
        QTest::newRow("Open, No") << "open";
    }
    void replacingTheTextDropsTheMarksFirst()
    {
        QFETCH(QString, command);
        // The stray "# 3" makes the run started by F9 fail, which leaves the marks this test
        // needs.
        type("B = 2 # 3");
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        // Without marks at this point the checks below would pass while proving nothing.
        QVERIFY(!window->errorMarks().empty());
        QVERIFY(!window->mEditor->extraSelections().isEmpty());
        int changes = 0;
        int changesWithMarks = 0;
        // contentsChange is emitted in the middle of the replacement, so the handler sees whether
        // marks are still there at the moment the text goes. A check after the command would be
        // too late. The counters are locals captured by reference; the connection ends when the
        // window and its document are deleted below.
        connect(window->mEditor->document(), &QTextDocument::contentsChange, this, [&] {
            ++changes;
            if (!window->errorMarks().empty() || !window->mEditor->extraSelections().isEmpty())
                ++changesWithMarks;
        });
        script.replies = {TAnswer::No};
        if (command == "new")
            window->mnuNew->trigger();
        else
            openFile(path("other.mv"));
        // Shows that the handler ran at all; otherwise a zero count of changes with marks would
        // mean nothing.
        QVERIFY(changes > 0);
        QCOMPARE(changesWithMarks, 0);
        QVERIFY(window->mEditor->extraSelections().isEmpty());
        QTest::keyClicks(window->mEditor, "C = 1");
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        DeleteScriptedWindow(window); // memcheck sees a freed cursor written through here
        // cleanup() deletes the window after every test, so it needs a live one here.
        window = OpenScriptedWindow(script);
    }

    void failedOpenKeepsTheText()
    {
        prepare(true, true);
        // Answering No only permits the text to be dropped; since the file cannot be opened, the
        // text, the name and the star must all remain.
        script.replies = {TAnswer::No};
        openFile(path("Ωμέγα/missing.mv"));
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("XA = 1"));
        QCOMPARE(window->windowTitle(), "Mirvalto 1.0.0 - [" + path("start.mv") + "*]");
        QCOMPARE(script.messages.size(), 1u);
        QVERIFY2(script.messages[0].text.contains(path("Ωμέγα/missing.mv")), qPrintable(script.messages[0].text));
    }

    // What the user pressed while a file loaded was meant for the window as
    // it was: the new document does not take it, and the busy cursor shows
    // meanwhile.
    void inputWhileAFileLoadsIsDropped()
    {
        Qt::CursorShape cursorDuringLoad = Qt::ArrowCursor;
        // The handler runs inside the load, which lets the test look at the cursor and queue keys
        // at exactly that time.
        QMetaObject::Connection loading = connect(window->mEditor->document(), &QTextDocument::contentsChange, this, [&] {
            // overrideCursor() returns null when none is set. The shape then stays at the arrow,
            // and the comparison below fails.
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                cursorDuringLoad = cursor->shape();
            // Posted events wait in the queue, as real key presses do while the program is busy.
            // The queue owns them, which is why they are created with new and not deleted here.
            QCoreApplication::postEvent(window->mEditor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
            QCoreApplication::postEvent(window->mEditor, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        });
        openFile(path("other.mv"));
        // Must precede processEvents(): a key that did reach the editor would otherwise change the
        // text and make the handler post more keys.
        disconnect(loading);
        // Delivers whatever the load left in the queue, so a key that was not dropped shows up in
        // the text compared below.
        QCoreApplication::processEvents();
        QCOMPARE(cursorDuringLoad, Qt::BusyCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("B = 2\nC = 3"));
        QVERIFY(!modified());
        QTest::keyClicks(window->mEditor, "x");
        QVERIFY(modified()); // typing after the load is the user's again
    }

    // Open reads only regular files, and none larger than the editor takes:
    // a FIFO would hang the window, a device can be endless.
    void openRefusesWhatIsNoWorksheet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a FIFO") << "fifo" << "это не обычный файл";
        QTest::newRow("a device") << "device" << "это не обычный файл";
        // The check has to look at the target of the link, not at the link itself.
        QTest::newRow("a link to an endless device") << "link" << "это не обычный файл";
        QTest::newRow("a folder") << "folder" << "это папка, а не файл";
        // The file is 300 MB plus one byte, and the message rounds up to 301.
        QTest::newRow("beyond 256 MB") << "huge" << "его размер 301 МБ больше предела в 256 МБ";
    }
    void openRefusesWhatIsNoWorksheet()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString target = path("target.mv");
        // mkfifo() takes a path in the file system's 8-bit encoding, hence the conversion.
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        else if (kind == "link")
            QVERIFY(QFile::link("/dev/zero", target));
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(target));
        else {
            QFile huge(target);
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(300) * 1024 * 1024 + 1)); // sparse
        }
        prepare(true, true);
        script.replies = {TAnswer::No};
        openFile(kind == "device" ? QStringLiteral("/dev/null") : target);
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("XA = 1"));
        QCOMPARE(window->windowTitle(), "Mirvalto 1.0.0 - [" + path("start.mv") + "*]");
        QCOMPARE(script.messages.size(), 1u);
        QVERIFY2(script.messages[0].text.contains(reason), qPrintable(script.messages[0].text));
        QCOMPARE(script.messages[0].icon, QMessageBox::Critical);
        // remove() handles the file, FIFO or link and rmdir() the folder; the call that does not
        // fit the row just fails. A leftover would block the next row, which creates its target
        // under the same name. For the link, only the link goes.
        QFile::remove(target);
        QDir().rmdir(target);
    }

    // A worksheet another editor saved as "Unicode" is refused with one box
    // that names its form, and the editor keeps its text; Windows-1251 opens,
    // the bytes of those marks in it included.
    void openRefusesWideEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding"); // empty: the file opens
        QTest::addColumn<QString>("text");     // the editor's afterwards
        // The explicit length of 8 is needed because the data contains zero bytes, at which a
        // plain C string would end. The literals are split so that an escape does not swallow the
        // next character: "\xFE" followed by A would read as one hex number, "\0" followed by 1 as
        // one octal number.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE" "A\0=\0" "1\0", 8) << "UTF-16" << "XA = 1";
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF" "\0A\0=\0" "1", 8) << "UTF-16" << "XA = 1";
        // The first two bytes are the same as the UTF-16 LE mark, so the longer mark has to be
        // recognised first for the message to say UTF-32.
        QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0" "A\0\0\0", 8) << "UTF-32" << "XA = 1";
        // In Windows-1251 the bytes FF FE C0 are the letters я, ю and А. Here they follow a brace,
        // so they are text and not an encoding mark.
        QTest::newRow("Windows-1251, яю after the start")
            << QByteArray("{\xFF\xFE\xC0} A = 1") << "" << QStringLiteral("{яюА} A = 1");
    }
    void openRefusesWideEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, text);
        const QString sheet = path("wide.mv");
        write(sheet, bytes);
        prepare(true, true);
        script.replies = {TAnswer::No};
        openFile(sheet);
        QCOMPARE(window->mEditor->toPlainText(), text);
        // The Windows-1251 row replaces the document: no box, and the new name without a star. The
        // remaining checks are for refused files.
        if (encoding.isEmpty()) {
            QCOMPARE(script.messages.size(), 0u);
            QCOMPARE(window->windowTitle(), "Mirvalto 1.0.0 - [" + sheet + "]");
            return;
        }
        QCOMPARE(window->windowTitle(), "Mirvalto 1.0.0 - [" + path("start.mv") + "*]");
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].text, "Файл «" + sheet + "» не открыт: он в кодировке " + encoding +
                                              ", а рабочие листы хранятся в Windows-1251");
        QCOMPARE(script.messages[0].icon, QMessageBox::Critical);
    }

    // A load the memory cannot hold is refused before the editor lets its
    // text go: the box, and the old text kept.
    void openBeyondTheMemoryKeepsTheText()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than any limit leaves");
#endif
        // Valgrind puts its vgpreload libraries into LD_PRELOAD, which is how a run under it is
        // recognised.
        if (qEnvironmentVariable("LD_PRELOAD").contains("vgpreload"))
            QSKIP("valgrind does not keep the program within its limits");
        QFile sheet(path("large.mv"));
        // 64 MB is well below the 256 MB that Open accepts, so the refusal must come from the
        // memory and not from the size check.
        QVERIFY(sheet.open(QIODevice::WriteOnly) && sheet.resize(qint64(64) << 20)); // sparse
        sheet.close();
        prepare(true, true);
        script.replies = {TAnswer::No};
        QFile statm("/proc/self/statm");
        QVERIFY(statm.open(QIODevice::ReadOnly));
        // The first field of statm is the size of the address space in pages; multiplied by the
        // page size it gives bytes.
        const qint64 addressSpace = statm.readLine().split(' ').first().toLongLong() * sysconf(_SC_PAGESIZE);
        rlimit unlimited {};
        QCOMPARE(getrlimit(RLIMIT_AS, &unlimited), 0);
        rlimit limited = unlimited;
        // Leaves 512 MB above what the process has mapped now, since a fixed limit could already
        // be exceeded. Only the soft limit is lowered, so the process can raise it again
        // afterwards.
        limited.rlim_cur = static_cast<rlim_t>(addressSpace + (qint64(512) << 20)); // 64 MB of worksheet need more
        QCOMPARE(setrlimit(RLIMIT_AS, &limited), 0);
        openFile(path("large.mv"));
        // Restored before the first comparison: a failing QCOMPARE returns at once and would leave
        // the low limit on all the tests that follow.
        setrlimit(RLIMIT_AS, &unlimited);
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("XA = 1"));
        QCOMPARE(window->windowTitle(), "Mirvalto 1.0.0 - [" + path("start.mv") + "*]");
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].text, QStringLiteral("Недостаточно памяти для этой команды."));
    }
};

// Supplies main() and runs the private slots as tests. The include after it is needed because a
// class with Q_OBJECT defined in a .cpp file has its moc code compiled in that same file.
QTEST_MAIN(TestDocument)
#include "tst_document.moc"
