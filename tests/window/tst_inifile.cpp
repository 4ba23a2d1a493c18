// The settings file editor: reads with defaults, writes only its own keys.
#include <QtTest>

#include "tests/window/FileModes.h"
#include "window/settings/IniFile.h"

class TestIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder;
    QString path() const { return folder.filePath("mirvalto.ini"); }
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
        DropFileAccessOverride();
        modesHold = FolderModesHold(folder.path());
    }
    void init() { QFile::remove(path()); }

    void readsIntegersOrDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("top");
        QTest::newRow("missing file") << QByteArray("<none>") << 11;
        QTest::newRow("plain") << QByteArray("[MainForm]\nTop=5\n") << 5;
        QTest::newRow("negative") << QByteArray("[MainForm]\nTop=-40\n") << -40;
        QTest::newRow("blanks around") << QByteArray("[MainForm]\n  Top = 7 \r\n") << 7;
        QTest::newRow("any letter case") << QByteArray("[mainform]\ntOP=8") << 8;
        QTest::newRow("not an integer") << QByteArray("[MainForm]\nTop=abc\n") << 11;
        QTest::newRow("trailing letters") << QByteArray("[MainForm]\nTop=12px\n") << 11;
        QTest::newRow("empty value") << QByteArray("[MainForm]\nTop=\n") << 11;
        QTest::newRow("beyond 32 bits") << QByteArray("[MainForm]\nTop=99999999999\n") << 11;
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

    void writesOnlyItsOwnKeys_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("new file") << QByteArray("<none>") << QByteArray("[MainForm]\nTop=1\nState=2\n");
        QTest::newRow("others stay byte for byte")
            << QByteArray("; settings\r\n[Other]\r\nx = 1\r\n\r\n[MainForm]\r\nState=0\r\n\r\n[Last]\r\ny=2")
            << QByteArray("; settings\r\n[Other]\r\nx = 1\r\n\r\n[MainForm]\r\nState=2\r\nTop=1\r\n\r\n[Last]\r\ny=2");
        QTest::newRow("section added at the end") << QByteArray("[Other]\nx=1")
                                                  << QByteArray("[Other]\nx=1\n[MainForm]\nTop=1\nState=2\n");
        QTest::newRow("last line's CR without LF stays")
            << QByteArray("[Other]\r\nx=1\r") << QByteArray("[Other]\r\nx=1\r[MainForm]\r\nTop=1\r\nState=2\r\n");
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
        settings.WriteInteger("MainForm", "State", 2);
        QVERIFY(settings.UpdateFile());
        QCOMPARE(read(), written);
        QCOMPARE(TIniFile(path()).ReadInteger("MainForm", "State", 0), 2);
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
        QTest::newRow("byte-order mark, CR only, no last break")
            << QByteArray("\xEF\xBB\xBF; note\r[MainForm]\rTop=5") << 5
            << QByteArray("\xEF\xBB\xBF; note\r[MainForm]\rTop=1\rState=2\r");
        QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << 11
                                               << QByteArray("\xEF\xBB\xBF[MainForm]\nTop=1\nState=2\n");
        QTest::newRow("mixed breaks, a new key's from the line before")
            << QByteArray("[MainForm]\rTop=5\r\nLeft=3\n[Other]\r\ny=2") << 5
            << QByteArray("[MainForm]\rTop=1\r\nLeft=3\nState=2\n[Other]\r\ny=2");
        QTest::newRow("a CR first, a blank line's LF after the new key")
            << QByteArray("; note\r[MainForm]\nTop=5\n\n[Other]\ny=2\n") << 5
            << QByteArray("; note\r[MainForm]\nTop=1\nState=2\n\n[Other]\ny=2\n");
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
        if (lockedFolder && !modesHold)
            QSKIP("root writes through a folder's modes here, and could not give that power up");
        const QString settingsFolder = folder.filePath(QTest::currentDataTag());
        const QString target = settingsFolder + "/mirvalto.ini";
        const QByteArray old = "[MainForm]\nTop=12345\n";
        QVERIFY(QDir(folder.path()).mkdir(QTest::currentDataTag()));
        if (file != "none") {
            QFile out(target);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(old) == old.size());
        }
        if (file == "read-only")
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        const QString link = folder.filePath("link.ini");
        QFile::remove(link);
        if (file == "link")
            QVERIFY(QFile::link(target, link));
        if (lockedFolder)
            QVERIFY(QFile::setPermissions(settingsFolder, QFile::ReadOwner | QFile::ExeOwner));
        const QStringList before = QDir(settingsFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        TIniFile settings(file == "link" ? link : target);
        settings.WriteInteger("MainForm", "Top", 1);
        const TIniUpdate update = settings.UpdateFile();
        QFile::setPermissions(settingsFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(bool(update), written);
        QCOMPARE(update.failure, QString(written ? "" : "Permission denied"));
        QFile in(target);
        QCOMPARE(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>"),
                 written ? QByteArray("[MainForm]\nTop=1\n") : file == "none" ? QByteArray("<none>") : old);
        QCOMPARE(QDir(settingsFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        if (file == "link")
            QVERIFY(QFileInfo(link).isSymLink());
    }

    void unwritableFileIsReported()
    {
        TIniFile settings(folder.filePath("no such folder/mirvalto.ini"));
        settings.WriteInteger("MainForm", "Top", 1);
        QVERIFY(!settings.UpdateFile());
    }
};

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
