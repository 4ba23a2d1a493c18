// The settings file editor: reads with defaults, writes only its own keys.
#include <QtTest>

#include "tests/window/FileModes.h"
#include "window/settings/IniFile.h"

// Runs TIniFile on real files in a temporary folder and compares raw bytes, so a changed line
// break, blank or letter case fails the row. A slot ending in _data fills a table, and Qt Test
// runs the slot of the same name once per row, with init() before it to remove what the row before
// left at path(). The editing tests open one TIniFile, edit it, call UpdateFile and then look at
// the disk. Where a value is read back, a second TIniFile does it, which can know the value from
// the file alone.
class TestIniFile : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so all rows share it, and is deleted with its contents at
    // the end. Whatever init() does not remove, such as link.ini and the subfolders of the
    // locked-folder test, stays for later rows.
    QTemporaryDir folder;
    QString path() const { return folder.filePath("mirvalto.ini"); }
    // Opened without QIODevice::Text, so CR and LF reach the disk as given. A failing QVERIFY
    // leaves this helper but not the calling test, which goes on with the failure recorded. The
    // file is closed on return, before a TIniFile opens it.
    void write(const QByteArray& bytes)
    {
        QFile out(path());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QByteArray read() const
    {
        QFile in(path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
    }

    bool modesHold = false; // a folder's modes hold for this process

private slots:
    void initTestCase()
    {
        // Comes before the probe, so that modesHold describes the process in the state the tests
        // run in.
        DropFileAccessOverride();
        modesHold = FolderModesHold(folder.path());
    }
    // Rows for a missing file write nothing and rely on this. The result is ignored because before
    // the first row there is nothing to remove.
    void init() { QFile::remove(path()); }

    // The default asked for is 11, a number no row has in its file, so an expected 11 means that
    // the default was returned.
    void readsIntegersOrDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("top");
        QTest::newRow("missing file") << QByteArray("<none>") << 11;
        QTest::newRow("plain") << QByteArray("[MainForm]\nTop=5\n") << 5;
        QTest::newRow("negative") << QByteArray("[MainForm]\nTop=-40\n") << -40;
        QTest::newRow("blanks around") << QByteArray("[MainForm]\n  Top = 7 \r\n") << 7;
        // The file also ends without a line break, so the last line must count as a line of its
        // own.
        QTest::newRow("any letter case") << QByteArray("[mainform]\ntOP=8") << 8;
        QTest::newRow("not an integer") << QByteArray("[MainForm]\nTop=abc\n") << 11;
        // The whole value has to be a number: the leading 12 is not taken, the default is.
        QTest::newRow("trailing letters") << QByteArray("[MainForm]\nTop=12px\n") << 11;
        QTest::newRow("empty value") << QByteArray("[MainForm]\nTop=\n") << 11;
        // 99999999999 is above 2147483647, the largest 32-bit int; the default comes back, not a
        // wrapped or clamped number.
        QTest::newRow("beyond 32 bits") << QByteArray("[MainForm]\nTop=99999999999\n") << 11;
        // [MainForm] exists but has no Top, so the search must not fall back on the Top=3 of the
        // section before it.
        QTest::newRow("another section's key") << QByteArray("[Other]\nTop=3\n[MainForm]\nLeft=1\n") << 11;
        QTest::newRow("commented out") << QByteArray("[MainForm]\n;Top=3\n") << 11;
    }
    void readsIntegersOrDefaults()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, top);
        if (file != "<none>")
            write(file);
        QCOMPARE(TIniFile(path()).ReadInteger("MainForm", "Top", 11), top);
    }

    // The test sets Top to 1 and then State to 2, so keys that are new to the file are expected in
    // that order.
    void writesOnlyItsOwnKeys_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("new file") << QByteArray("<none>") << QByteArray("[MainForm]\nTop=1\nState=2\n");
        // State is replaced where it stands. Top is new and goes after the section's last key,
        // ahead of the blank line that parts it from [Last], with the CR LF of its neighbours. The
        // final y=2 gains no break.
        QTest::newRow("others stay byte for byte")
            << QByteArray("; settings\r\n[Other]\r\nx = 1\r\n\r\n[MainForm]\r\nState=0\r\n\r\n[Last]\r\ny=2")
            << QByteArray("; settings\r\n[Other]\r\nx = 1\r\n\r\n[MainForm]\r\nState=2\r\nTop=1\r\n\r\n[Last]\r\ny=2");
        // x=1 has no break of its own and must get one first, or the new header would run on as
        // part of its value.
        QTest::newRow("section added at the end") << QByteArray("[Other]\nx=1")
                                                  << QByteArray("[Other]\nx=1\n[MainForm]\nTop=1\nState=2\n");
        // The CR already ends x=1, so the header follows it directly with no further break, while
        // the added lines end in CR LF like the file's first line.
        QTest::newRow("last line's CR without LF stays")
            << QByteArray("[Other]\r\nx=1\r") << QByteArray("[Other]\r\nx=1\r[MainForm]\r\nTop=1\r\nState=2\r\n");
        // The header keeps the file's spelling, but the key's line is rewritten with the caller's:
        // top=9 becomes Top=1.
        QTest::newRow("key found in any case") << QByteArray("[MAINFORM]\ntop=9\n")
                                               << QByteArray("[MAINFORM]\nTop=1\nState=2\n");
    }
    void writesOnlyItsOwnKeys()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        if (file != "<none>")
            write(file);
        TIniFile settings(path());
        settings.WriteInteger("MainForm", "Top", 1);
        // Edits the same object again before anything is saved, so this key must find its place
        // among lines the first write has already changed.
        settings.WriteInteger("MainForm", "State", 2);
        QVERIFY(settings.UpdateFile());
        QCOMPARE(read(), written);
        QCOMPARE(TIniFile(path()).ReadInteger("MainForm", "State", 0), 2);
    }

    // A string is the bytes after the '=' as they stand, blanks before them
    // dropped: any bytes, UTF-8 or not, an '=' of their own and blanks at
    // their end.
    void readsStringsOrDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("missing file") << QByteArray("<none>") << QByteArray("default");
        QTest::newRow("plain") << QByteArray("[Recent]\nFile1=/home/a.mv\n") << QByteArray("/home/a.mv");
        // The blank before the '=' is no part of the key, and the blank and tab after it are
        // dropped. The two blanks at the end belong to the value, and the CR LF after them does
        // not.
        QTest::newRow("blanks before dropped, after kept") << QByteArray("[Recent]\nFile1 = \t/a b.mv  \r\n")
                                                           << QByteArray("/a b.mv  ");
        QTest::newRow("an '=' in the value") << QByteArray("[Recent]\nFile1=/x=y.mv") << QByteArray("/x=y.mv");
        // D0 A4 is one letter in UTF-8, while FF and FE cannot occur in it. A detour through
        // QString would replace those two, so the value has to stay bytes all the way.
        QTest::newRow("UTF-8 and bytes that are not") << QByteArray("[Recent]\nFile1=/\xd0\xa4/\xff\xfe.mv\n")
                                                      << QByteArray("/\xd0\xa4/\xff\xfe.mv");
        // A key with nothing after its '=' is present and gives an empty string, unlike
        // ReadInteger, which falls back on its default there.
        QTest::newRow("empty value") << QByteArray("[Recent]\nFile1=\n") << QByteArray("");
        QTest::newRow("any letter case") << QByteArray("[RECENT]\nfile1=/a.mv\n") << QByteArray("/a.mv");
        QTest::newRow("another section's key") << QByteArray("[Other]\nFile1=/a.mv\n[Recent]\n") << QByteArray("default");
        QTest::newRow("commented out") << QByteArray("[Recent]\n;File1=/a.mv\n") << QByteArray("default");
    }
    void readsStringsOrDefaults()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, value);
        if (file != "<none>")
            write(file);
        QCOMPARE(TIniFile(path()).ReadString("Recent", "File1", "default"), value);
    }

    // A value written reads back as it was; one that could not (a line break
    // would end its line, blanks before it are dropped) is refused and the
    // file keeps its old value.
    void writesStringsThatReadBack_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a path") << QByteArray("/home/u/a b.mv") << true;
        QTest::newRow("bytes that are not UTF-8") << QByteArray("/\xff\x80 \xd0\xa4.mv") << true;
        // Blanks at the end are taken although blanks in front are refused, because reading drops
        // only those before the value.
        QTest::newRow("blanks at the end") << QByteArray("/a.mv \t") << true;
        // Leaves the line "File1=" in the file, which reads back as empty and not as "default".
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("an LF") << QByteArray("/a\nb.mv") << false;
        QTest::newRow("a CR") << QByteArray("/a\rb.mv") << false;
        QTest::newRow("a blank first") << QByteArray(" /a.mv") << false;
        QTest::newRow("a tab first") << QByteArray("\t/a.mv") << false;
    }
    void writesStringsThatReadBack()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, taken);
        // The old value is there to tell a refused write, which leaves "old", from one that
        // emptied or removed the key.
        write("[Recent]\nFile1=old\n");
        TIniFile settings(path());
        QCOMPARE(settings.WriteString("Recent", "File1", value), taken);
        // Must succeed after a refused write too: having nothing to change is no failure.
        QVERIFY(settings.UpdateFile());
        QCOMPARE(read(), taken ? "[Recent]\nFile1=" + value + "\n" : QByteArray("[Recent]\nFile1=old\n"));
        QCOMPARE(TIniFile(path()).ReadString("Recent", "File1", "default"), taken ? value : QByteArray("old"));
    }

    void deletesOnlyTheKey_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        // The line goes together with its own CR LF. The blank line after it stays, and so does
        // the File2 of [Other].
        QTest::newRow("the key's line goes")
            << QByteArray("; note\r\n[Recent]\r\nFile1=/a.mv\r\nFile2=/b.mv\r\n\r\n[Other]\r\nFile2=x\r\n")
            << QByteArray("; note\r\n[Recent]\r\nFile1=/a.mv\r\n\r\n[Other]\r\nFile2=x\r\n");
        QTest::newRow("found in any case") << QByteArray("[recent]\nfile2=/b.mv\n") << QByteArray("[recent]\n");
        QTest::newRow("the last line, without a break") << QByteArray("[Recent]\nFile1=/a.mv\nFile2=/b.mv")
                                                         << QByteArray("[Recent]\nFile1=/a.mv\n");
        QTest::newRow("no such key") << QByteArray("[Recent]\nFile1=/a.mv\n") << QByteArray("[Recent]\nFile1=/a.mv\n");
        QTest::newRow("only another section's key") << QByteArray("[Other]\nFile2=x\n[Recent]\n")
                                                    << QByteArray("[Other]\nFile2=x\n[Recent]\n");
        // Cutting out just "File2=/b.mv\r\n" would put the header's CR next to the blank line's
        // LF; the two would read as one CR LF and the blank line would be lost. The header's break
        // therefore becomes CR LF, which keeps two breaks.
        QTest::newRow("a CR alone before, a blank line's LF after")
            << QByteArray("[Recent]\rFile2=/b.mv\r\n\n[Other]\nx=1\n") << QByteArray("[Recent]\r\n\n[Other]\nx=1\n");
    }
    void deletesOnlyTheKey()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        write(file);
        TIniFile settings(path());
        settings.DeleteKey("Recent", "File2");
        QVERIFY(settings.UpdateFile());
        QCOMPARE(read(), written);
        // "gone" is the default, so getting it back shows that the key is absent from its section,
        // also where [Other] still has a File2.
        QCOMPARE(TIniFile(path()).ReadString("Recent", "File2", "gone"), QByteArray("gone"));
    }

    // Line breaks of any kind, and a UTF-8 byte-order mark, as other editors
    // write them: read through, and written back as they were.
    void takesOtherEncodings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("top");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("CR only") << QByteArray("[Other]\rx=1\r[MainForm]\rTop=5\rState=0\r") << 5
                                 << QByteArray("[Other]\rx=1\r[MainForm]\rTop=1\rState=2\r");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[MainForm]\nTop=5\n") << 5
                                         << QByteArray("\xEF\xBB\xBF[MainForm]\nTop=1\nState=2\n");
        QTest::newRow("byte-order mark, CR LF") << QByteArray("\xEF\xBB\xBF[MainForm]\r\nTop=5\r\nLeft=3\r\n") << 5
                                                << QByteArray("\xEF\xBB\xBF[MainForm]\r\nTop=1\r\nLeft=3\r\nState=2\r\n");
        // Top=5 is the last line and has no break, so it gets a CR, the break used in the rest of
        // the file, before State is added after it.
        QTest::newRow("byte-order mark, CR only, no last break")
            << QByteArray("\xEF\xBB\xBF; note\r[MainForm]\rTop=5") << 5
            << QByteArray("\xEF\xBB\xBF; note\r[MainForm]\rTop=1\rState=2\r");
        // No section exists yet, so Top reads as the default 11. The new section starts right
        // behind the mark, which must stay the first three bytes.
        QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << 11
                                               << QByteArray("\xEF\xBB\xBF[MainForm]\nTop=1\nState=2\n");
        // Each old line keeps its own break, Top its CR LF. State takes the LF of Left=3 above it,
        // not the CR the file starts with.
        QTest::newRow("mixed breaks, a new key's from the line before")
            << QByteArray("[MainForm]\rTop=5\r\nLeft=3\n[Other]\r\ny=2") << 5
            << QByteArray("[MainForm]\rTop=1\r\nLeft=3\nState=2\n[Other]\r\ny=2");
        // Taking the file's first break, a CR, for State would join it with the blank line's LF
        // into one CR LF and swallow the blank line. The LF of the Top line is used instead.
        QTest::newRow("a CR first, a blank line's LF after the new key")
            << QByteArray("; note\r[MainForm]\nTop=5\n\n[Other]\ny=2\n") << 5
            << QByteArray("; note\r[MainForm]\nTop=1\nState=2\n\n[Other]\ny=2\n");
        // CR LF ends the header of [Other] and the CR after it is an empty line, so [MainForm]
        // still begins a line and is found.
        QTest::newRow("CR LF CR is two breaks") << QByteArray("[Other]\r\n\r[MainForm]\r\nTop=5\r\n") << 5
                                                << QByteArray("[Other]\r\n\r[MainForm]\r\nTop=1\r\nState=2\r\n");
    }
    void takesOtherEncodings()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, top);
        QFETCH(QByteArray, written);
        write(file);
        TIniFile settings(path());
        QCOMPARE(settings.ReadInteger("MainForm", "Top", 11), top);
        settings.WriteInteger("MainForm", "Top", 1);
        settings.WriteInteger("MainForm", "State", 2);
        QVERIFY(settings.UpdateFile());
        QCOMPARE(read(), written);
    }

    // A folder that takes no new file leaves no room for a replacement: a
    // settings file left writable there is written in place, also through a
    // link, and one that is not stays as it was, UpdateFile saying why.
    void writesInPlaceWhereTheFolderTakesNoNewFile_data()
    {
        QTest::addColumn<bool>("lockedFolder");
        QTest::addColumn<QString>("file"); // "writable", "read-only", "link" (to a writable file) or "none"
        QTest::addColumn<bool>("written");
        QTest::newRow("writable folder") << false << "writable" << true;
        QTest::newRow("read-only folder, writable file") << true << "writable" << true;
        QTest::newRow("read-only folder, a link to its writable file") << true << "link" << true;
        QTest::newRow("read-only folder and file") << true << "read-only" << false;
        QTest::newRow("read-only folder, no file yet") << true << "none" << false;
    }
    void writesInPlaceWhereTheFolderTakesNoNewFile()
    {
        QFETCH(bool, lockedFolder);
        QFETCH(QString, file);
        QFETCH(bool, written);
        // Where modes do not bind the process, a locked folder would still take a new file and the
        // row would prove nothing. The row with a writable folder runs regardless.
        if (lockedFolder && !modesHold)
            QSKIP("root writes through a folder's modes here, and could not give that power up");
        // Each row gets a subfolder named after its tag, so tags here must differ from each other
        // and be valid folder names, without a slash.
        const QString settingsFolder = folder.filePath(QTest::currentDataTag());
        const QString target = settingsFolder + "/mirvalto.ini";
        // Longer than what replaces it, 21 bytes against 17: a write in place that did not shorten
        // the file would leave 4 old bytes at its end.
        const QByteArray old = "[MainForm]\nTop=12345\n";
        QVERIFY(QDir(folder.path()).mkdir(QTest::currentDataTag()));
        if (file != "none") {
            QFile out(target);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(old) == old.size());
        }
        if (file == "read-only")
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        const QString link = folder.filePath("link.ini");
        // link.ini lies outside the row's subfolder and init() does not remove it; QFile::link
        // fails when the name is already taken.
        QFile::remove(link);
        if (file == "link")
            QVERIFY(QFile::link(target, link));
        // Locked last, once the file is in place. Without the write mode no entry can be added or
        // renamed; the execute mode stays, since the file could not be reached without it.
        if (lockedFolder)
            QVERIFY(QFile::setPermissions(settingsFolder, QFile::ReadOwner | QFile::ExeOwner));
        // Compared again at the end, hidden names included, so that a temporary file left behind
        // by the attempt shows up.
        const QStringList before = QDir(settingsFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        TIniFile settings(file == "link" ? link : target);
        settings.WriteInteger("MainForm", "Top", 1);
        const TIniUpdate update = settings.UpdateFile();
        // Unlocked before the first comparison, because a failing QCOMPARE leaves the slot at once
        // and the temporary folder could then not be cleared.
        QFile::setPermissions(settingsFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(bool(update), written);
        QCOMPARE(update.failure, QString(written ? "" : "Permission denied"));
        QFile in(target);
        QCOMPARE(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>"),
                 written ? QByteArray("[MainForm]\nTop=1\n") : file == "none" ? QByteArray("<none>") : old);
        QCOMPARE(QDir(settingsFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // Saving by replacing the file at the link's path would leave a plain file there, so the
        // link itself must survive.
        if (file == "link")
            QVERIFY(QFileInfo(link).isSymLink());
    }

    void unwritableFileIsReported()
    {
        // The folder does not exist, so saving fails for root as well and the test needs no
        // modesHold.
        TIniFile settings(folder.filePath("no such folder/mirvalto.ini"));
        settings.WriteInteger("MainForm", "Top", 1);
        QVERIFY(!settings.UpdateFile());
    }
};

// The .moc file is included below because a class with Q_OBJECT is declared in this .cpp and not
// in a header.
QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
