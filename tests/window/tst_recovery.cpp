// Text not saved: the recovery file a window keeps while its document has
// changes, what removes it, the offer at start of what ended programs left,
// and the files that cannot be read. (Killed programs: tst_recoveryprocesses.)
#include <QtTest>

#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>

#include <sys/xattr.h>
#include <unistd.h>

#include <variant>

#include "tests/window/WindowFixture.h"
#include "window/recovery/RecoveryFile.h"
#include "window/recovery/RecoveryStore.h"
#include "window/run/EditorTextReader.h"

Q_DECLARE_METATYPE(TAnswer)
Q_DECLARE_METATYPE(TRecoveryAction)

namespace {

// Long enough for the first pause in typing and the write after it.
constexpr int KeptWithin = 15000;

const QDateTime Earlier = QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15, 250), Qt::UTC);
const QDateTime Later = QDateTime(QDate(2026, 12, 19), QTime(17, 5, 0), Qt::UTC);

} // namespace

class TestRecovery : public WindowTest {
    Q_OBJECT

private:
    QString state() const { return path("state"); }
    // The folder's files whose names end in `suffix`.
    QStringList filesIn(const QString& suffix) const
    {
        QStringList files = QDir(state()).entryList(QDir::Files);
        files.removeIf([&](const QString& name) { return !name.endsWith(suffix); });
        return files;
    }
    QStringList recoveryFiles() const { return filesIn(".recovery"); }
    // The one recovery file's content; a failure when there is not exactly one or it does not read.
    TRecoveryContent kept() const
    {
        const QStringList files = recoveryFiles();
        if (files.size() != 1)
            return {QStringLiteral("<%1 files>").arg(files.size()), {}, {}};
        auto read = ReadRecoveryFile(QDir(state()).filePath(files[0]));
        if (const QString* failure = std::get_if<QString>(&read))
            return {"<" + *failure + ">", {}, {}};
        return std::get<TRecoveryContent>(read);
    }
    // A recovery file as a program that has ended leaves it.
    void leave(const TRecoveryContent& content)
    {
        TRecoveryStore store(state());
        QCOMPARE(store.write(RecoveryFileBytes(content)), QString());
    }
    // A window that keeps its text in the state folder, its start-up offer
    // made and answered by `decisions`.
    void start(const QStringList& arguments = {"mirvalto"}, const std::deque<TRecoveryChoice>& decisions = {})
    {
        if (window)
            DeleteScriptedWindow(window);
        DialogScript answers;
        answers.decisions = decisions;
        window = OpenScriptedWindow(script, TStartup{arguments, {}, {}, state()}, answers);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents();
    }
    QString editorText() const { return window->mEditor->toPlainText(); }

private slots:
    void init()
    {
        QDir(folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(folder.path()));
    }
    void cleanup()
    {
        if (window)
            DeleteScriptedWindow(window);
    }

    // What the file says comes back as it went in: the text in either
    // encoding, every kind of line break, the name even with a line break.
    void fileHoldsWhatItIsGiven_data()
    {
        QTest::addColumn<QString>("documentPath");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("untitled, Cyrillic") << "" << QStringLiteral("Ж = 1; // вес") << QStringLiteral("Ж = 1; // вес")
                                            << QByteArray("windows-1251");
        QTest::newRow("named, block breaks")
            << "/home/u/sheet.mv" << QStringLiteral("A = 1\u2029\u2029B = 2\u2029") << "A = 1\n\nB = 2\n"
            << QByteArray("windows-1251");
        QTest::newRow("a line break in the name") << "/home/u/two\nlines.mv" << "X = 1" << "X = 1"
                                                  << QByteArray("windows-1251");
        QTest::newRow("a character the code page lacks")
            << "/home/u/s.mv" << QStringLiteral("Y = 2 // \U0001F600\u2029Ж\u2028Z") << QStringLiteral("Y = 2 // \U0001F600\nЖ\nZ")
            << QByteArray("utf-8");
        QTest::newRow("empty") << "" << "" << "" << QByteArray("windows-1251");
    }
    void fileHoldsWhatItIsGiven()
    {
        QFETCH(QString, documentPath);
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QFETCH(QByteArray, encoding);
        const QByteArray bytes = RecoveryFileBytes({documentPath, Earlier, text});
        QVERIFY2(bytes.contains("\nencoding=" + encoding + "\n"), bytes.left(300).constData());
        auto read = ParseRecoveryFile(bytes);
        const QString* failure = std::get_if<QString>(&read);
        QVERIFY2(!failure, qPrintable(failure ? *failure : QString()));
        const TRecoveryContent content = std::get<TRecoveryContent>(read);
        QCOMPARE(content.documentPath, documentPath);
        QCOMPARE(content.time, Earlier);
        QCOMPARE(content.text, readBack);
    }

    // The file appears once typing pauses, follows the text, and goes when
    // the document is saved or given up; a close cancelled keeps it.
    void keptWhileUnsaved_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<TAnswer>("reply");
        QTest::addColumn<bool>("stays");
        QTest::newRow("save") << "save" << TAnswer::Cancel << false;
        QTest::newRow("new, No") << "new" << TAnswer::No << false;
        QTest::newRow("new, Yes and saved") << "new" << TAnswer::Yes << false;
        QTest::newRow("new, Cancel") << "new" << TAnswer::Cancel << true;
        QTest::newRow("open, No") << "open" << TAnswer::No << false;
        QTest::newRow("close, No") << "close" << TAnswer::No << false;
        QTest::newRow("close, Cancel") << "close" << TAnswer::Cancel << true;
    }
    void keptWhileUnsaved()
    {
        QFETCH(QString, command);
        QFETCH(TAnswer, reply);
        QFETCH(bool, stays);
        write(path("other.mv"), "B = 2");
        start();
        type("X = 1");
        QTRY_COMPARE_WITH_TIMEOUT(kept().text, QStringLiteral("X = 1"), KeptWithin);
        QCOMPARE(kept().documentPath, QString());
        QVERIFY(qAbs(kept().time.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        QCOMPARE(filesIn(".lock").size(), 1);
        QTest::keyClick(window->mEditor, Qt::Key_Return);
        type("Y = 2");
        QTRY_COMPARE_WITH_TIMEOUT(kept().text, QStringLiteral("X = 1\nY = 2"), KeptWithin);

        script.replies.push_back(reply);
        // The save dialog's file, after the open dialog's.
        if (command == "open")
            script.choices.push_back(path("other.mv"));
        script.choices.push_back(path("saved.mv"));
        if (command == "save")
            window->mnuSave->trigger();
        else if (command == "new")
            window->mnuNew->trigger();
        else if (command == "open")
            window->mnuOpen->trigger();
        else
            window->close();
        QCOMPARE(script.questions.size(), command == "save" ? 0 : 1);
        QTRY_COMPARE(recoveryFiles().size(), stays ? 1 : 0);
        QTRY_COMPARE(filesIn(".lock").size(), stays ? 1 : 0);
        if (stays)
            QCOMPARE(kept().text, QStringLiteral("X = 1\nY = 2"));
    }

    // A write that fails says why in the status bar, and typing goes on.
    void failedWriteShownInStatusBar()
    {
        write(state(), "not a folder");
        start();
        type("X = 1");
        QTRY_VERIFY_WITH_TIMEOUT(!window->statusBar()->currentMessage().isEmpty(), KeptWithin);
        const QString shown = window->statusBar()->currentMessage();
        QVERIFY2(shown.startsWith(QStringLiteral("Несохранённый текст не записан для восстановления: ")) &&
                     shown.contains("«" + state() + "»"),
                 qPrintable(shown));
        QCOMPARE(editorText(), QStringLiteral("X = 1"));
        script.choices.push_back(path("saved.mv"));
        window->mnuSave->trigger();
        QCOMPARE(window->statusBar()->currentMessage(), QString());
    }

    // A named document's file names it; the untitled one's names none.
    void keptUnderTheDocumentsName()
    {
        write(path("sheet.mv"), "A = 1");
        start();
        openFile(path("sheet.mv"));
        QTest::keyClick(window->mEditor, Qt::Key_End, Qt::ControlModifier);
        type("; B = 2");
        QTRY_COMPARE_WITH_TIMEOUT(kept().text, QStringLiteral("A = 1; B = 2"), KeptWithin);
        QCOMPARE(kept().documentPath, path("sheet.mv"));
    }

    // A file whose program has ended is offered with its name and time, the
    // most recent first; what the box decides is done.
    void offeredAtStart_data()
    {
        QTest::addColumn<TRecoveryAction>("action");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("filesAfter");
        QTest::newRow("recover the named one")
            << TRecoveryAction::Recover << 0 << "\n  A = 1\nB = 2" << "Mirvalto 1.0.0 - [" + path("sheet.mv") + "*]" << 2;
        QTest::newRow("recover the untitled one")
            << TRecoveryAction::Recover << 1 << "U = 5" << "Mirvalto 1.0.0 - [Безымянный.mv*]" << 2;
        QTest::newRow("discard") << TRecoveryAction::Discard << 0 << "" << "Mirvalto 1.0.0 - [Безымянный.mv]" << 0;
        QTest::newRow("later") << TRecoveryAction::Keep << 0 << "" << "Mirvalto 1.0.0 - [Безымянный.mv]" << 2;
    }
    void offeredAtStart()
    {
        QFETCH(TRecoveryAction, action);
        QFETCH(int, chosen);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, filesAfter);
        leave({"", Earlier, "U = 5"});
        leave({path("sheet.mv"), Later, QStringLiteral("\u2029  A = 1\u2029B = 2")});
        start({"mirvalto"}, {{action, chosen}});
        QCOMPARE(script.offers.size(), std::size_t(1));
        const QList<TRecoverableText>& listed = script.offers[0];
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[0].name, "sheet.mv");
        QCOMPARE(listed[0].path, path("sheet.mv"));
        QCOMPARE(listed[0].time, Later);
        QCOMPARE(listed[1].name, QStringLiteral("Безымянный.mv"));
        QCOMPARE(listed[1].path, QString());
        QCOMPARE(listed[1].time, Earlier);
        QCOMPARE(listed[0].beginning, "A = 1");
        QCOMPARE(listed[1].beginning, "U = 5");

        QCOMPARE(editorText(), text);
        QCOMPARE(modified(), action == TRecoveryAction::Recover);
        QCOMPARE(window->windowTitle(), title);
        // A recovered text's file is now the window's: it stays while the
        // window runs, with the one left for later.
        QCOMPARE(recoveryFiles().size(), filesAfter);
        QCOMPARE(filesIn(".lock").size(), filesAfter);
        if (action == TRecoveryAction::Recover) {
            script.replies.push_back(TAnswer::No);
            window->close();
            QTRY_COMPARE(recoveryFiles().size(), 1);
            QVERIFY(ParseRecoveryFile(ReadBytes(QDir(state()).filePath(recoveryFiles()[0]))).index() == 0);
        }
    }

    // The worksheet of the command line opens first, and a recovered text
    // then takes its place, since it has no changes to lose.
    void offeredAfterTheCommandLinesWorksheet()
    {
        write(path("given.mv"), "G = 7");
        leave({"", Later, "R = 3"});
        start({"mirvalto", path("given.mv"), "-R"}, {{TRecoveryAction::Recover, 0}});
        QCOMPARE(script.offers.size(), std::size_t(1));
        QCOMPARE(editorText(), QStringLiteral("R = 3"));
        QVERIFY(modified());
        QCOMPARE(table(), QStringList({"G=7"})); // the run of the given worksheet, before the offer
    }

    // A file that a running program holds is not offered, not even once a
    // window of the same program has started.
    void heldFileNotOffered()
    {
        TRecoveryStore running(state());
        QCOMPARE(running.write(RecoveryFileBytes({"", Later, "HELD = 1"})), QString());
        leave({"", Earlier, "FREE = 1"});
        start();
        QCOMPARE(script.offers.size(), std::size_t(1));
        QCOMPARE(script.offers[0].size(), 1);
        QCOMPARE(script.offers[0][0].time, Earlier);
        QCOMPARE(recoveryFiles().size(), 2);
    }

    // What a write cut short by a kill left is removed once its program has
    // ended and it is a minute old; a younger one, or one not marked as a
    // write's, stays.
    void leftoversOfEndedProgramsRemoved()
    {
        leave({"", Later, "L = 1"});
        const QString recovery = QDir(state()).filePath(recoveryFiles()[0]);
        const QString old = recovery + ".AbCdEf", young = recovery + ".GhIjKl", unmarked = recovery + ".MnOpQr";
        for (const QString& leftover : {old, young, unmarked})
            write(leftover, "cut sh");
        for (const QString& marked : {old, young})
            if (setxattr(QFile::encodeName(marked).constData(), "user.mirvalto.unfinished", "", 0, 0) != 0)
                QSKIP("the scratch folder's file system keeps no extended attributes");
        const QDateTime twoMinutesAgo = QDateTime::currentDateTime().addSecs(-120);
        for (const QString& aged : {old, unmarked}) {
            QFile file(aged);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(twoMinutesAgo, QFileDevice::FileModificationTime));
        }
        start();
        QCOMPARE(script.offers.size(), std::size_t(1));
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(QFileInfo::exists(young));
        QVERIFY(QFileInfo::exists(unmarked));
    }

    // A file that is no recovery file, or not whole, is named in a warning
    // and left byte for byte; the others are still offered.
    void unreadableFileReportedAndLeftAlone_data()
    {
        const QByteArray whole = RecoveryFileBytes({"", Later, "DAMAGED = 1"});
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut short") << whole.chopped(3) << "обрывается";
        QTest::newRow("a byte changed") << QByteArray(whole).replace("DAMAGED = 1", "DAMAGED = 7") << "повреждён";
        QTest::newRow("a worksheet") << QByteArray("X = 1\r\n") << "не файл восстановления";
        QTest::newRow("no time") << QByteArray(whole).replace("time=", "tame=") << "времени";
        QTest::newRow("an encoding unknown") << QByteArray(whole).replace("windows-1251", "koi8-r") << "koi8-r";
        QTest::newRow("unreadable") << whole << "";
    }
    void unreadableFileReportedAndLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const bool unreadable = reason.isEmpty();
        if (unreadable && geteuid() == 0)
            QSKIP("root reads a file whatever its rights");
        leave({"", Later, "DAMAGED = 1"});
        const QString damaged = QDir(state()).filePath(recoveryFiles()[0]);
        write(damaged, bytes);
        if (unreadable)
            QVERIFY(QFile::setPermissions(damaged, {}));
        leave({"", Earlier, "GOOD = 1"});
        start();
        QCOMPARE(script.messages.size(), std::size_t(1));
        const Shown& warning = script.messages[0];
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QVERIFY2(warning.text.contains("«" + damaged + "»") && warning.text.contains(reason), qPrintable(warning.text));
        QCOMPARE(script.offers.size(), std::size_t(1));
        QCOMPARE(script.offers[0].size(), 1);
        QCOMPARE(script.offers[0][0].time, Earlier);
        QCOMPARE(editorText(), QString());
        QVERIFY(QFile::setPermissions(damaged, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(ReadBytes(damaged), bytes);
    }

    // Typing while the text is read for the file: the reading ends with the
    // text as it is then, each change, before and after the part read, counted.
    void readingFollowsChanges()
    {
        QTextDocument document;
        // An editor's layout: a document without one reports no changes.
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(QStringLiteral("ABC = 123456789\n").repeated(300000));
        TEditorTextReader reader(document);
        QString read;
        bool done = false;
        connect(&document, &QTextDocument::contentsChange, &reader, &TEditorTextReader::follow);
        reader.read([&](QString text) { read = std::move(text), done = true; });
        QVERIFY2(reader.reading(), "the text is read at once: too short for this test");
        QTextCursor cursor(&document);
        cursor.setPosition(10);
        cursor.insertText("near the start\n");
        cursor.setPosition(document.characterCount() - 30);
        cursor.deletePreviousChar();
        cursor.insertText("\n\nnear the end");
        QCoreApplication::processEvents();
        cursor.setPosition(20);
        cursor.setPosition(100, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCoreApplication::processEvents();
        // From the part read to the part not yet read.
        cursor.setPosition(50);
        cursor.setPosition(document.characterCount() / 2, QTextCursor::KeepAnchor);
        cursor.insertText("across\n");
        QTRY_VERIFY(done);
        QCOMPARE(read.size(), document.toRawText().size());
        QVERIFY(read == document.toRawText());
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
