// Recent files: the list's order and limit, its section of the settings file,
// the File menu's submenu, what choosing an entry does, and the folder the
// Open and Save dialogs start in.
#include <QtTest>

#include <QMenu>
#include <QPlainTextEdit>

#include "tests/window/WindowFixture.h"
#include "window/document/RecentFiles.h"
#include "window/document/RecentFilesMenu.h"
#include "window/settings/IniFile.h"

// Checks the recent-files list alone, then against bytes in an ini file, then through a whole
// window whose dialogs are answered and recorded by `script`. init() gives each test a fresh
// scratch folder and window. Since the list holds full paths, expected names go through paths()
// first. Tests with a `_data` partner run once for each of its rows. The metatype declaration lets
// lists of TAnswer be a column in those rows.
Q_DECLARE_METATYPE(TAnswer)

class TestRecentFiles : public WindowTest {
    Q_OBJECT

private:
    // Only startWithSettings() hands this path to a window; the tests of the list alone read and
    // write it through TIniFile.
    QString settings() const { return path("mirvalto.ini"); }
    // `names` (in the scratch folder) as the list holds them.
    QStringList paths(const QStringList& names) const
    {
        QStringList full;
        for (const QString& name : names)
            full.append(path(name));
        return full;
    }
    // The submenu's items as "text|tooltip", a separator as "-".
    QStringList menuItems() const
    {
        QStringList items;
        for (QAction* item : window->mnuRecent->actions())
            items.append(item->isSeparator() ? QStringLiteral("-") : item->text() + "|" + item->toolTip());
        return items;
    }
    // The index counts from 0 while the menu's numbers count from 1, so entry(1) is the item shown
    // as 2. Past the end value() gives a null pointer, and callers trigger the result unchecked,
    // so list enough files first.
    QAction* entry(int index) const { return window->mnuRecent->actions().value(index); }
    // A window that reads and writes the scratch folder's settings file.
    void startWithSettings()
    {
        // The window from init() or an earlier start goes first, so the new one starts from the
        // settings file as that one left it.
        if (window)
            DeleteScriptedWindow(window);
        window = OpenScriptedWindow(script, TStartup{{"mirvalto"}, settings(), {}});
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    // Qt Test calls this before each test function, and again for each data row, so no row sees
    // files, links or settings left by another.
    void init()
    {
        // This removes the scratch folder itself too; making `sub` below brings back both levels.
        QDir(folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(path("sub")));
        for (const QString& name : QStringList{"a.mv", "b.mv", "c.mv", "sub/d.mv"})
            write(path(name), "A = 1");
        window = OpenScriptedWindow(script);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Runs after a failed check as well, so a test may return early and leave its window open.
    void cleanup()
    {
        if (window)
            DeleteScriptedWindow(window);
    }

    // Most recent first, each file once under whichever name named it last,
    // the oldest beyond eight dropped.
    void listOrderAndLimit_data()
    {
        QTest::addColumn<QStringList>("added"); // in the scratch folder, oldest first
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("most recent first") << QStringList{"a.mv", "b.mv", "c.mv"} << QStringList{"c.mv", "b.mv", "a.mv"};
        QTest::newRow("a reopened file moves up") << QStringList{"a.mv", "b.mv", "c.mv", "a.mv"}
                                                  << QStringList{"a.mv", "c.mv", "b.mv"};
        // Paths are cleaned before they are compared: sub/../a.mv becomes a.mv, finds the older
        // entry and moves it up in its short form.
        QTest::newRow("the same path another way") << QStringList{"a.mv", "b.mv", "sub/../a.mv"}
                                                   << QStringList{"a.mv", "b.mv"};
        // The link and its target count as one file, but the name is not resolved: the entry
        // becomes link.mv, the name used last.
        QTest::newRow("a link to a listed file") << QStringList{"a.mv", "b.mv", "link.mv"}
                                                 << QStringList{"link.mv", "b.mv"};
        // Files 1 to 8 do not exist on disk; adding a path does not need the file to be there.
        QTest::newRow("eight kept") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
                                    << QStringList{"8", "7", "6", "5", "4", "3", "2", "1"};
        QTest::newRow("the ninth drops the oldest") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                                    << QStringList{"9", "8", "7", "6", "5", "4", "3", "2"};
        // The list is full when 1 comes again, but its old entry gives up its place, so the count
        // stays eight and 2 is kept.
        QTest::newRow("a listed one moves up, none drops")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "1"} << QStringList{"1", "8", "7", "6", "5", "4", "3", "2"};
        QTest::newRow("a missing file is listed") << QStringList{"a.mv", "gone.mv"} << QStringList{"gone.mv", "a.mv"};
    }
    void listOrderAndLimit()
    {
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        // QFile::link() does not replace an existing name, so a link already there would make the
        // next check fail.
        QFile::remove(path("link.mv"));
        QVERIFY(QFile::link(path("a.mv"), path("link.mv")));
        TRecentFiles files;
        for (const QString& name : added)
            files.add(path(name));
        QCOMPARE(files.files(), paths(listed));
    }

    // A relative name is resolved when it is added, against the folder current at that moment.
    // From `sub`, d.mv becomes sub/d.mv and ../a.mv becomes a.mv, which was added last and so
    // comes first.
    void relativePathsAreListedAbsolute()
    {
        QVERIFY(QDir::setCurrent(path("sub")));
        TRecentFiles files;
        files.add("d.mv");
        files.add("../a.mv");
        // Moving away before the comparison would expose a list that resolves names only when
        // asked. It also takes the process out of a folder that the next init() deletes.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        QCOMPARE(files.files(), paths({"a.mv", "sub/d.mv"}));
    }

    // The list in [RecentFiles] as File1, File2 and on, in the bytes that name
    // the file; a path with a line break is left out, and the list reads back.
    void settingsRoundTrip_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("readBack");
        // Stands for another part of the settings, which must come through byte for byte, with the
        // new section put after it.
        const QByteArray placement = "[MainForm]\nTop=5\n";
        QTest::newRow("empty list, no section: the file stays") << QStringList{} << placement << placement << QStringList{};
        QTest::newRow("two files") << QStringList{"/w/b.mv", "/w/a.mv"} << placement
                                   << placement + "[RecentFiles]\nFile1=/w/b.mv\nFile2=/w/a.mv\n"
                                   << QStringList{"/w/b.mv", "/w/a.mv"};
        // The expected literal is split before 1.mv because a hex escape takes in every hex digit
        // that follows: unsplit, \x96 would swallow the 1.
        QTest::newRow("non-ASCII names in UTF-8")
            << QStringList{QStringLiteral("/дом/Φύλλο №1.mv")} << QByteArray()
            << QByteArray("[RecentFiles]\nFile1=/\xd0\xb4\xd0\xbe\xd0\xbc/\xce\xa6\xcf\x8d\xce\xbb\xce\xbb\xce\xbf \xe2\x84\x96" "1.mv\n")
            << QStringList{QStringLiteral("/дом/Φύλλο №1.mv")};
        // Keys are numbered by what is written, not by place in the list: the second of three
        // names is skipped, so the third becomes File2 and no gap is left.
        QTest::newRow("a line break in a name: left out, the next takes its key")
            << QStringList{"/w/c.mv", "/w/line\nbreak.mv", "/w/a.mv"} << QByteArray()
            << QByteArray("[RecentFiles]\nFile1=/w/c.mv\nFile2=/w/a.mv\n") << QStringList{"/w/c.mv", "/w/a.mv"};
        // File1 is rewritten in place, File2 and File3 go, and both the CRLF line ends and the
        // section after them stay.
        QTest::newRow("a shorter list deletes the keys beyond it")
            << QStringList{"/w/a.mv"} << QByteArray("[RecentFiles]\r\nFile1=/w/x.mv\r\nFile2=/w/y.mv\r\nFile3=/w/z.mv\r\n[Zoom]\r\nSteps=2\r\n")
            << QByteArray("[RecentFiles]\r\nFile1=/w/a.mv\r\n[Zoom]\r\nSteps=2\r\n") << QStringList{"/w/a.mv"};
        // The section's header stays once it exists, unlike the first row, where an empty list
        // does not create one.
        QTest::newRow("an emptied list deletes its keys")
            << QStringList{} << QByteArray("[RecentFiles]\nFile1=/w/x.mv\nFile2=/w/y.mv\n")
            << QByteArray("[RecentFiles]\n") << QStringList{};
    }
    void settingsRoundTrip()
    {
        QFETCH(QStringList, listed);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, readBack);
        write(settings(), before);
        TRecentFiles files;
        // add() puts each name in front, so the row is added from its end: for b.mv, a.mv the
        // calls are a.mv, then b.mv.
        for (auto name = listed.crbegin(); name != listed.crend(); ++name)
            files.add(*name);
        TIniFile written(settings());
        files.write(written);
        QVERIFY(written.UpdateFile());
        // Comparing raw bytes also catches changed line ends and damage to other sections, which
        // reading the keys back would not show.
        QCOMPARE(ReadBytes(settings()), after);
        // A new list and a new TIniFile, so what is compared comes from the disk and not from the
        // objects that wrote it.
        TRecentFiles read;
        read.read(TIniFile(settings()));
        QCOMPARE(read.files(), readBack);
    }

    // Read from a file edited by hand: keys in any order and with gaps, one
    // file twice, a relative name; those listed already stay first.
    void readsStoredFilesBehindListedOnes_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("read");
        // The key's number sets the order, not its line: File1 comes before File3 though written
        // after it, and the missing File2 does not end the reading.
        QTest::newRow("into an empty list") << QStringList{}
                                            << QByteArray("[RecentFiles]\nFile3=/w/c.mv\nFile1=/w/a.mv\n")
                                            << QStringList{"/w/a.mv", "/w/c.mv"};
        QTest::newRow("the command line's file first, not twice")
            << QStringList{"/w/b.mv"} << QByteArray("[RecentFiles]\nFile1=/w/a.mv\nFile2=/w/b.mv\nFile3=/w/c.mv\n")
            << QStringList{"/w/b.mv", "/w/a.mv", "/w/c.mv"};
        // The empty File2 is skipped, and File3 cleans to /w/a.mv, which is already listed, so one
        // entry remains.
        QTest::newRow("one file twice, an empty value") << QStringList{}
                                                        << QByteArray("[RecentFiles]\nFile1=/w/a.mv\nFile2=\nFile3=/w/x/../a.mv\n")
                                                        << QStringList{"/w/a.mv"};
        // The file already listed takes one of the eight places, so File1 to File7 fill the rest
        // and File8 finds no room either.
        QTest::newRow("up to eight, File9 unread")
            << QStringList{"/w/0.mv"}
            << QByteArray("[RecentFiles]\nFile1=/w/1\nFile2=/w/2\nFile3=/w/3\nFile4=/w/4\nFile5=/w/5\nFile6=/w/6\n"
                          "File7=/w/7\nFile8=/w/8\nFile9=/w/9\n")
            << QStringList{"/w/0.mv", "/w/1", "/w/2", "/w/3", "/w/4", "/w/5", "/w/6", "/w/7"};
    }
    void readsStoredFilesBehindListedOnes()
    {
        QFETCH(QStringList, listed);
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, read);
        write(settings(), stored);
        TRecentFiles files;
        for (const QString& name : listed)
            files.add(name);
        // read() puts stored files behind those present, where add() would put each in front.
        files.read(TIniFile(settings()));
        QCOMPARE(files.files(), read);
    }

    // Numbered entries under the file names, '&' kept as a character, the
    // full paths as tooltips, then the clear item; disabled while empty.
    void menuShowsTheList()
    {
        QCOMPARE(menuItems(), QStringList{});
        QVERIFY(!window->mnuRecent->menuAction()->isEnabled());
        // A QMenu shows no tooltips unless told to, and the full path appears nowhere else in an
        // entry.
        QVERIFY(window->mnuRecent->toolTipsVisible());
        write(path("sub/R&D.mv"), "B = 2");
        openFile(path("a.mv"));
        openFile(path("sub/R&D.mv"));
        // In a menu text a single & marks the shortcut letter, so the name's own is doubled, while
        // the tooltip keeps it single. The parentheses around the list stop the QCOMPARE macro
        // from splitting it at its commas.
        QCOMPARE(menuItems(), (QStringList{"&1 R&&D.mv|" + path("sub/R&D.mv"), "&2 a.mv|" + path("a.mv"), "-",
                                           "&Очистить список|Очистить список"}));
        QVERIFY(window->mnuRecent->menuAction()->isEnabled());
        // The clear item is the last action; triggering it must take away the separator and itself
        // along with the entries.
        window->mnuRecent->actions().last()->trigger();
        QCOMPARE(menuItems(), QStringList{});
        QVERIFY(!window->mnuRecent->menuAction()->isEnabled());
    }

    // An entry opens its file as Open does: the unsaved-changes gate first,
    // the loading's own refusals after; the file goes to the top.
    void entryOpensItsFile_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<TAnswer>>("replies");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("message"); // what the one box says, in part; "" for none
        QTest::newRow("unchanged") << false << QList<TAnswer>{} << "a.mv" << "A = 1" << QStringList{"a.mv", "b.mv"} << "";
        QTest::newRow("changed, no") << true << QList<TAnswer>{TAnswer::No} << "a.mv" << "A = 1"
                                     << QStringList{"a.mv", "b.mv"} << "";
        // Cancel leaves the document with its typed X, and the order too: the chosen file moves up
        // only when it is opened.
        QTest::newRow("changed, cancel") << true << QList<TAnswer>{TAnswer::Cancel} << "a.mv" << "XB = 1"
                                         << QStringList{"b.mv", "a.mv"} << "";
        QTest::newRow("a folder now: refused, listed still")
            << false << QList<TAnswer>{} << "folder.mv" << "B = 1" << QStringList{"b.mv", "folder.mv"}
            << "это папка, а не файл";
    }
    void entryOpensItsFile()
    {
        QFETCH(bool, changed);
        QFETCH(QList<TAnswer>, replies);
        QFETCH(QString, chosen);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        QFETCH(QString, message);
        write(path(chosen), "A = 1");
        write(path("b.mv"), "B = 1");
        // The chosen file is opened first and b.mv second, so the chosen one is entry(1) and b.mv
        // is the document.
        openFile(path(chosen));
        openFile(path("b.mv"));
        // The swap comes after the listing, since the path had to open as a file to get on the
        // list.
        if (chosen == "folder.mv")
            QVERIFY(QFile::remove(path(chosen)) && QDir().mkdir(path(chosen)));
        if (changed) {
            type("X");
        }
        // Drops what opening the two files recorded, so the counts below belong to the chosen
        // entry alone.
        script = {};
        for (const TAnswer reply : replies)
            script.replies.push_back(reply);
        entry(1)->trigger();
        QCOMPARE(window->mEditor->toPlainText(), text);
        // Equal counts mean that each reply was used and no question went beyond them.
        QCOMPARE(script.questions.size(), qsizetype(replies.size()));
        QCOMPARE(window->recentFiles().files(), paths(listed));
        QCOMPARE(script.messages.size(), message.isEmpty() ? 0u : 1u);
        if (!message.isEmpty())
            QVERIFY2(script.messages[0].text.contains(message), qPrintable(script.messages[0].text));
    }

    // A file gone since it was listed: one box that names it, the entry
    // gone, the document as it was, and nothing asked.
    void missingFileIsTakenOff()
    {
        openFile(path("a.mv"));
        openFile(path("b.mv"));
        // With unsaved changes the gate would ask if it were reached, so the empty questions below
        // show that the missing file is noticed before it.
        type("X");
        const QString caption = window->windowTitle();
        QVERIFY(QFile::remove(path("a.mv")));
        script = {};
        entry(1)->trigger();
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].text,
                 "Файл «" + path("a.mv") + "» не найден; он удалён из списка последних файлов.");
        QCOMPARE(script.messages[0].icon, QMessageBox::Warning);
        QVERIFY(script.questions.isEmpty());
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("XA = 1"));
        QVERIFY(modified());
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->recentFiles().files(), paths({"b.mv"}));
        QCOMPARE(menuItems(), (QStringList{"&1 b.mv|" + path("b.mv"), "-", "&Очистить список|Очистить список"}));
    }

    // Each way a file becomes the document, or is saved, puts it first.
    void openedAndSavedFilesGoFirst_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("open") << "open" << QStringList{"a.mv", "c.mv", "b.mv"};
        QTest::newRow("save as") << "save as" << QStringList{"saved.mv", "c.mv", "b.mv", "a.mv"};
        QTest::newRow("save, named") << "save" << QStringList{"b.mv", "c.mv", "a.mv"};
        QTest::newRow("the prompt's save, then new") << "prompt" << QStringList{"saved.mv", "c.mv", "b.mv", "a.mv"};
        QTest::newRow("a failed save lists nothing") << "failed save" << QStringList{"c.mv", "b.mv", "a.mv"};
    }
    void openedAndSavedFilesGoFirst()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, listed);
        openFile(path("a.mv"));
        openFile(path("b.mv"));
        // Puts c.mv above the document, so that saving b.mv under its own name has a visible
        // effect: c, b, a becomes b, c, a.
        window->recentFiles().add(path("c.mv")); // listed, but not the document
        type("X");
        if (command == "open") {
            script.replies.push_back(TAnswer::No);
            openFile(path("a.mv"));
        } else if (command == "save as") {
            script.choices.push_back(path("saved.mv"));
            window->mnuSaveAs->trigger();
        } else if (command == "save") {
            window->mnuSave->trigger();
        } else if (command == "prompt") {
            // The row expects saved.mv first, so Yes goes through the save dialog here although
            // the document already has the name b.mv.
            script.replies.push_back(TAnswer::Yes);
            script.choices.push_back(path("saved.mv"));
            window->mnuNew->trigger();
        } else {
            // The folder does not exist, so the write fails after a name was chosen, and the list
            // must stay c, b, a.
            script.choices.push_back(path("no such folder/saved.mv"));
            window->mnuSaveAs->trigger();
        }
        QCOMPARE(window->recentFiles().files(), paths(listed));
    }

    // The settings file keeps the list from one start to the next, non-ASCII
    // names too; with none listed it gains no section.
    void listSurvivesARestart()
    {
        startWithSettings();
        // The settings file is read after the window has closed, here and below, when the list has
        // been written.
        window->close();
        QVERIFY(!ReadBytes(settings()).contains("RecentFiles"));
        QVERIFY(QDir().mkpath(path("папка")));
        write(path("папка/Φύλλο.mv"), "A = 2");
        startWithSettings();
        openFile(path("a.mv"));
        openFile(path("папка/Φύλλο.mv"));
        window->close();
        // encodeName() gives the bytes that name the file on disk, the form in which the list is
        // stored.
        QVERIFY2(ReadBytes(settings()).contains("[RecentFiles]\nFile1=" + QFile::encodeName(path("папка/Φύλλο.mv"))
                                               + "\nFile2=" + QFile::encodeName(path("a.mv")) + "\n"),
                 ReadBytes(settings()).constData());
        startWithSettings();
        QCOMPARE(window->recentFiles().files(), paths({"папка/Φύλλο.mv", "a.mv"}));
        // Opening the entry shows that the restored path still names the file: only this one holds
        // A = 2, the others A = 1.
        entry(0)->trigger();
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("A = 2"));
    }

    // Open and Save start in the most recent file's folder until they have
    // chosen a file themselves, when they start at that file.
    void dialogsStartInTheLastFilesFolder_data()
    {
        QTest::addColumn<QString>("before"); // what happens before the two dialogs
        QTest::addColumn<QStringList>("dialogs"); // "kind|last file" of the two
        QTest::addColumn<QStringList>("startFolders");
        QTest::newRow("nothing listed") << "" << QStringList{"open|", "save|"} << QStringList{"", ""};
        QTest::newRow("a recent entry opened") << "entry" << QStringList{"open|", "save|"}
                                               << QStringList{path("sub"), path("sub")};
        // openFile() goes through the Open dialog, which then remembers d.mv. Save has chosen
        // nothing yet and takes only the folder, from the list.
        QTest::newRow("opened through Open") << "open"
                                             << QStringList{"open|" + path("sub/d.mv"), "save|"}
                                             << QStringList{path("sub"), path("sub")};
        // A listed path whose folder no longer exists gives no start folder, the same result as an
        // empty list.
        QTest::newRow("the last file's folder gone") << "folder gone" << QStringList{"open|", "save|"}
                                                     << QStringList{"", ""};
    }
    void dialogsStartInTheLastFilesFolder()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, startFolders);
        if (before == "entry") {
            // Adding to the list directly keeps the Open dialog unused, so its start folder can
            // come only from the list. The menu follows at once, without being shown.
            TRecentFiles& files = window->recentFiles();
            files.add(path("sub/d.mv"));
            entry(0)->trigger();
            QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("A = 1"));
        } else if (before == "open") {
            openFile(path("sub/d.mv"));
        } else if (before == "folder gone") {
            window->recentFiles().add(path("sub/d.mv"));
            QVERIFY(QDir(path("sub")).removeRecursively());
        }
        // Forgets the dialog that the "open" row has already used, so just the two below are
        // recorded, in the order the columns give.
        script = {};
        window->mnuOpen->trigger();
        window->mnuSaveAs->trigger();
        QCOMPARE(script.fileDialogs, dialogs);
        QCOMPARE(script.startFolders, startFolders);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
