// Keyboard and drops: F10 and the access keys on either layout, Alt keys that
// no access key takes, and files dropped on the window.
#include <QtTest>

#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include "tests/window/WindowFixture.h"
#include "window/document/RecentFiles.h"
#include "window/document/RecentFilesMenu.h"

// Plays keys, wheel turns, double-clicks and drops into a whole application window and checks the
// menus, fonts, text and files that come of them. init() opens a new window for each row and ties
// it to `script`, which stands in for the user in dialogs. A test queues replies and file choices
// there before it acts, since they are used up while the action runs, and afterwards looks at the
// questions and messages recorded. cleanup() closes an open menu and deletes the window, so a row
// starts with an empty, focused editor.
Q_DECLARE_METATYPE(TAnswer)

class TestInput : public WindowTest {
    Q_OBJECT

private:
    // Drags `data` onto the editor and drops it there; true when the drop was taken.
    bool drop(QMimeData* data)
    {
        // The viewport, not the editor itself, is the widget that gets mouse and drop events in a
        // Qt scroll area.
        QWidget* target = window->mEditor->viewport();
        const QPoint at = target->rect().center();
        // Sent first because a real drop follows a drag that has entered the widget. Its own
        // outcome is not looked at; the result comes from the drop event alone.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QCoreApplication::processEvents(); // the drop opens its file once the drag has ended
        return dropped.isAccepted();
    }
    // The caller owns the result and must keep it until drop() returns, as the events hold a bare
    // pointer to it. A folder's path works here as well as a file's.
    QMimeData* fileData(const QString& file)
    {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file)});
        return data;
    }
    void closeMenus()
    {
        // Null when no menu is open, as after the tests that only type or drop.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

private slots:
    void init()
    {
        window = OpenScriptedWindow(script);
        // Shortcuts and keyboard focus work in the active window only, so keys sent earlier could
        // be lost.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->mEditor->setFocus();
        // Written anew for each row, with a CR LF that the editor shows as a plain "\n".
        write(path("dropped.mv"), "D = 4\r\n");
        // With the file gone, finding it after a test means that this very row saved it.
        QFile::remove(path("saved.mv"));
    }
    void cleanup()
    {
        // Comes before the window is deleted, since an open popup belongs to that window.
        closeMenus();
        DeleteScriptedWindow(window);
    }

    void zoomScalesTheEditorTableAndLog()
    {
        // Taken before any zoom, as the base that later sizes are measured against.
        const QFont tableFont = window->sgResults->font();
        // The angle is in eighths of a degree, so 120 is one notch of a common wheel. Ctrl is
        // held, which makes the turn a zoom and not a scroll.
        const auto wheel = [this](QWidget* viewport, int angle) {
            QWheelEvent turn(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, angle), Qt::NoButton,
                             Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &turn);
        };
        // The editor starts at 10 points and gains one per step; the table and log grow by the
        // same ratio. At 2 steps the editor has 12 points and a 9-point table font becomes 10.8. A
        // failing QCOMPARE leaves just this lambda, and the test goes on with the failure
        // recorded.
        const auto expectZoom = [&](int steps) {
            QCOMPARE(window->zoomSteps(), steps);
            QCOMPARE(window->mEditor->font().pointSize(), 10 + steps);
            QCOMPARE(window->sgResults->font().pointSizeF(), tableFont.pointSizeF() * (10 + steps) / 10);
            QCOMPARE(window->listErrors->font().pointSizeF(), window->sgResults->font().pointSizeF());
        };
        QTest::keySequence(window, QKeySequence::ZoomIn);
        expectZoom(1);
        // The plus key pressed without Shift on many layouts, accepted beside the standard zoom
        // shortcut.
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Equal));
        expectZoom(2);
        // Rows must grow with the font, or the enlarged text would be cut off.
        QVERIFY(window->sgResults->rowHeight(0) >= QFontMetrics(window->sgResults->font()).height());
        // Three steps down from 2 give -1, so the zoom also goes below its starting size.
        for (int step = 0; step < 3; ++step)
            QTest::keySequence(window, QKeySequence::ZoomOut);
        expectZoom(-1);
        wheel(window->sgResults->viewport(), 120);
        expectZoom(0);
        wheel(window->mEditor->viewport(), 60); // half a notch does nothing yet
        expectZoom(0);
        // The second half notch completes the first, 60 + 60 = 120, although it is turned over
        // another widget: the remainder is shared by all three.
        wheel(window->listErrors->viewport(), 60);
        expectZoom(1);
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_0));
        expectZoom(0);
        // At zoom 0 the table must have no font of its own, not merely one of the right size, or a
        // later change of the desktop's font would pass it by.
        QVERIFY(!window->sgResults->testAttribute(Qt::WA_SetFont)); // follows the desktop's font again
    }

    void f10OpensTheFirstMenu()
    {
        QTest::keyClick(window->mEditor, Qt::Key_F10);
        QTRY_VERIFY(window->mnuFile->isVisible());
    }

    // Key and text are given apart: 0x041F is the code of the capital П, which Qt uses as the key,
    // while the text is the small letter an unshifted press types.
    void cyrillicAccessKeyOpensItsMenu()
    {
        // Alt+П on the Russian layout: the access key of "&Проект".
        QTest::sendKeyEvent(QTest::Click, window->mEditor, Qt::Key(0x041F), QStringLiteral("п"), Qt::AltModifier);
        QTRY_VERIFY(window->mnuProject->isVisible());
    }

    // With the Latin group of a Latin and Cyrillic layout active, Alt and the
    // key where the Cyrillic access key lies open the menu, wherever the focus is.
    void latinKeyOfACyrillicAccessKeyOpensItsMenu_data()
    {
        // The focus and menu columns hold object names, looked up with findChild. On the Russian
        // layout the key A carries Ф, G carries П and C carries С, which gives the pairs in the
        // rows.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+A in the editor: Файл") << "mEditor" << int(Qt::Key_A) << "mnuFile";
        QTest::newRow("Alt+G in the editor: Проект") << "mEditor" << int(Qt::Key_G) << "mnuProject";
        QTest::newRow("Alt+C in the table: Справка") << "sgResults" << int(Qt::Key_C) << "mnuHelp";
        QTest::newRow("Alt+G in the log: Проект") << "listErrors" << int(Qt::Key_G) << "mnuProject";
    }
    void latinKeyOfACyrillicAccessKeyOpensItsMenu()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, menu);
        auto* target = window->findChild<QWidget*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::AltModifier);
        QTRY_VERIFY(window->findChild<QMenu*>(menu)->isVisible());
        // The editor starts empty, so this shows that the Latin letter was not typed as well,
        // whichever widget had the focus.
        QCOMPARE(window->mEditor->toPlainText(), QString());
    }

    // In an open menu the Latin key of an item's Cyrillic access key chooses
    // it; an item's own Latin access key comes first.
    void latinKeyChoosesItemInAnOpenMenu_data()
    {
        // The first key opens the menu and the second is the one under test. X carries Ч on the
        // Russian layout, N carries Т, C carries С and J carries О, the letters marked by & in the
        // row names.
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<int>("itemKey");
        QTest::addColumn<QString>("item");
        QTest::newRow("Проект, X: Вы&числять при вводе") << int(Qt::Key_G) << int(Qt::Key_X) << "mnuLiveResults";
        QTest::newRow("Проект, N: Очистить &таблицу") << int(Qt::Key_G) << int(Qt::Key_N) << "mnuClearTable";
        QTest::newRow("Файл, C: &Создать") << int(Qt::Key_A) << int(Qt::Key_C) << "mnuNew";
        // The key of Х types a bracket on the Latin layout, so the matching cannot be limited to
        // letters.
        QTest::newRow("Файл, [: Со&хранить") << int(Qt::Key_A) << int(Qt::Key_BracketLeft) << "mnuSave";
        // R is the item's own access key here, although the same key carries К on the Russian
        // layout.
        QTest::newRow("Справка, R: &Readme.txt") << int(Qt::Key_C) << int(Qt::Key_R) << "mnuReadme";
        QTest::newRow("Справка, J: &О программе") << int(Qt::Key_C) << int(Qt::Key_J) << "mnuAbout";
    }
    void latinKeyChoosesItemInAnOpenMenu()
    {
        QFETCH(int, menuKey);
        QFETCH(int, itemKey);
        QFETCH(QString, item);
        QTest::keyClick(window->mEditor, Qt::Key(menuKey), Qt::AltModifier);
        // The menu has to be open before the next key is sent, since that key goes to the popup
        // and there would be none to take it.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QSignalSpy chosen(window->findChild<QAction*>(item), &QAction::triggered);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemKey));
        // Exactly once: a key handled both by the menu and by the Latin matching would trigger the
        // item twice.
        QCOMPARE(chosen.size(), 1);
    }

    // The Latin keys work in a submenu too: G opens Файл's «&Последние
    // файлы», J there chooses «&Очистить список».
    void latinKeysChooseItemsInASubmenu()
    {
        // Puts an entry in the list, so that finding it empty at the end shows that the clearing
        // item was chosen.
        window->recentFiles().add(path("dropped.mv"));
        QTest::keyClick(window->mEditor, Qt::Key_A, Qt::AltModifier);
        // Each key waits until the menu meant for it is the active popup. Sent too early, G would
        // not reach Файл, nor J its submenu.
        QTRY_COMPARE(QApplication::activePopupWidget(), window->mnuFile);
        QTest::keyClick(window->mnuFile, Qt::Key_G);
        QTRY_COMPARE(QApplication::activePopupWidget(), window->mnuRecent);
        QTest::keyClick(window->mnuRecent, Qt::Key_J);
        QCOMPARE(window->recentFiles().files(), QStringList{});
    }

    // On a Latin layout Alt+F and Alt+P match no access key: nothing is typed.
    void unclaimedAltKeysTypeNothing()
    {
        QTest::keyClick(window->mEditor, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(window->mEditor, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(window->mEditor->toPlainText(), QString());
        QVERIFY(!modified());
        // The same letters without Alt must still arrive, which shows that the editor was able to
        // take text all along.
        QTest::keyClicks(window->mEditor, "fp");
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("fp"));
    }

    // A double-click selects the number the engine reads there, separator,
    // exponent and its sign included; elsewhere the editor selects words.
    void doubleClickSelectsAWholeNumber_data()
    {
        // Positions count from 0 in the text below: 1.5 fills 4 to 6, 2,5 fills 10 to 12, 1E-3
        // fills 14 to 17 and 12 fills 21 and 22.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("clicked"); // the character under the pointer
        QTest::addColumn<QString>("selected");
        const QString text = "x = 1.5 + 2,5*1E-3 - 12";
        QTest::newRow("point, on its first digit") << text << 4 << "1.5";
        QTest::newRow("point, on the separator") << text << 5 << "1.5";
        QTest::newRow("point, on its last digit") << text << 6 << "1.5";
        QTest::newRow("comma, on its last digit") << text << 12 << "2,5";
        // This minus lies inside 1E-3 and is part of the number, where a search for whole words
        // would stop.
        QTest::newRow("exponent's sign") << text << 16 << "1E-3";
        QTest::newRow("exponent's digit") << text << 17 << "1E-3";
        QTest::newRow("integer at the line's end") << text << 22 << "12";
        QTest::newRow("a name stays a word") << "alpha = 1" << 2 << "alpha";
    }
    void doubleClickSelectsAWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, clicked);
        QFETCH(QString, selected);
        window->mEditor->setPlainText(text);
        QTextCursor cursor(window->mEditor->document());
        cursor.setPosition(clicked);
        // The caret's place before the character; the next lines take the one after it and click
        // halfway between, so that the click cannot land on a neighbour, whatever the font. For
        // position 22 the second caret is the end of the text, which is still valid.
        const QRect before = window->mEditor->cursorRect(cursor);
        cursor.setPosition(clicked + 1);
        const QPoint middle((before.left() + window->mEditor->cursorRect(cursor).left()) / 2, before.center().y());
        QTest::mouseDClick(window->mEditor->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(window->mEditor->textCursor().selectedText(), selected);
    }

    void droppedFileOpensThroughThePrompt_data()
    {
        QTest::addColumn<bool>("changed");
        // A list of TAnswer can be a column because the type is declared to Qt's meta-type system
        // at the top.
        QTest::addColumn<QList<TAnswer>>("replies");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("saved");
        const QString dropped = "Mirvalto 1.0.0 - [" + path("dropped.mv") + "]";
        // The caption of a text with no file yet; the star marks it as modified.
        const QString kept = QStringLiteral("Mirvalto 1.0.0 - [Безымянный.mv*]");
        QTest::newRow("unchanged: opens, no question") << false << QList<TAnswer>{} << "" << "D = 4\n" << dropped << QByteArray("<none>");
        QTest::newRow("modified, Yes: saves, then opens") << true << QList<TAnswer>{TAnswer::Yes} << "saved.mv" << "D = 4\n"
                                                          << dropped << QByteArray("X");
        // Cancelling the save dialog counts as cancelling the whole drop: "X" stays in the editor
        // and the dropped file is not opened.
        QTest::newRow("modified, Yes, save cancelled: keeps") << true << QList<TAnswer>{TAnswer::Yes} << "" << "X" << kept
                                                              << QByteArray("<none>");
        QTest::newRow("modified, No: opens unsaved") << true << QList<TAnswer>{TAnswer::No} << "" << "D = 4\n" << dropped
                                                     << QByteArray("<none>");
        QTest::newRow("modified, Cancel: keeps") << true << QList<TAnswer>{TAnswer::Cancel} << "" << "X" << kept
                                                 << QByteArray("<none>");
    }
    void droppedFileOpensThroughThePrompt()
    {
        QFETCH(bool, changed);
        QFETCH(QList<TAnswer>, replies);
        QFETCH(QString, saveAs);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QByteArray, saved);
        if (changed)
            QTest::keyClicks(window->mEditor, "X");
        for (const TAnswer reply : replies)
            script.replies.push_back(reply);
        // An empty optional plays a cancelled save dialog. One choice is queued in every row, also
        // where no dialog comes up to use it.
        script.choices.push_back(saveAs.isEmpty() ? std::optional<QString>() : path(saveAs));
        std::unique_ptr<QMimeData> data(fileData(path("dropped.mv")));
        // True in the Cancel rows too: an accepted drop means that the window took charge of the
        // file, not that it was opened.
        QVERIFY(drop(data.get()));
        QCOMPARE(window->mEditor->toPlainText(), text);
        QCOMPARE(window->windowTitle(), caption);
        // One question for a changed text, whatever the reply, and none for an unchanged one.
        QCOMPARE(script.questions.size(), changed ? 1 : 0);
        QCOMPARE(ReadBytes(path("saved.mv")), saved);
        QVERIFY(script.messages.empty());
    }

    // A dropped file that opens goes first in the recent files; one that
    // Cancel keeps out is not listed.
    void droppedFileIsListedOnceOpen_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("opens") << false;
        QTest::newRow("modified, Cancel") << true;
    }
    void droppedFileIsListedOnceOpen()
    {
        QFETCH(bool, cancelled);
        // An older entry shows the order: the dropped file must come before it. saved.mv is not on
        // the disk, as init() removed it, and stays listed all the same.
        window->recentFiles().add(path("saved.mv"));
        if (cancelled)
            QTest::keyClicks(window->mEditor, "X");
        // Queued for both rows, but the unchanged text raises no question and leaves it unused.
        script.replies.push_back(TAnswer::Cancel);
        std::unique_ptr<QMimeData> data(fileData(path("dropped.mv")));
        QVERIFY(drop(data.get()));
        QCOMPARE(window->recentFiles().files(),
                 cancelled ? QStringList{path("saved.mv")} : (QStringList{path("dropped.mv"), path("saved.mv")}));
    }

    // Text is the editor's to insert; a folder and several files are refused,
    // never pasted as their addresses.
    void dropsThatAreNoFileStayTheEditors()
    {
        // Makes the text modified, so that an attempt to open a file would ask about saving; the
        // check for no questions below relies on it.
        QTest::keyClicks(window->mEditor, "A = 1");
        auto text = std::make_unique<QMimeData>();
        text->setText(QStringLiteral("B"));
        drop(text.get());
        QVERIFY(window->mEditor->toPlainText().contains('B'));
        std::unique_ptr<QMimeData> folderData(fileData(folder.path()));
        QVERIFY(!drop(folderData.get()));
        auto twoFiles = std::make_unique<QMimeData>();
        // The same file twice: two addresses count as several files even when they name one.
        twoFiles->setUrls({QUrl::fromLocalFile(path("dropped.mv")), QUrl::fromLocalFile(path("dropped.mv"))});
        QVERIFY(!drop(twoFiles.get()));
        QVERIFY(script.questions.isEmpty());
        QVERIFY(!window->mEditor->toPlainText().contains("D = 4"));
        QVERIFY(!window->mEditor->toPlainText().contains("file:"));
    }
};

// The generated main() sets up the QApplication that the window, its menus and the events sent
// here need.
QTEST_MAIN(TestInput)
#include "tst_input.moc"
