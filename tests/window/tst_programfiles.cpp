// Where the settings file lies: beside the program only when a portable copy
// put one there, otherwise in the user's configuration folder; a window that
// opens and closes never creates a file beside the program.
#include <QtTest>

#include <unistd.h>

#include <optional>

#include "tests/window/WindowFixture.h"
#include "window/settings/ProgramFiles.h"

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// An environment variable set, or unset when `value` is empty, for the
// object's life; then as it was.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* name, const std::optional<QString>& value) : name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            saved = qgetenv(name);
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~TEnvironmentValue()
    {
        if (saved)
            qputenv(name, *saved);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    std::optional<QByteArray> saved;
};

} // namespace

class TestProgramFiles : public WindowTest {
    Q_OBJECT

private:
    QString programFolder() const { return path("bin"); }
    QString configFolder() const { return path("config/mirvalto"); }

private slots:
    void init()
    {
        QVERIFY(QDir(folder.path()).mkpath("bin"));
        QVERIFY(QDir(folder.path()).mkpath("config/mirvalto"));
    }
    void cleanup()
    {
        if (window)
            DeleteScriptedWindow(window);
        QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(path("bin")).removeRecursively();
        QDir(path("config")).removeRecursively();
        QDir(path("home")).removeRecursively();
        QDir(path("home-config")).removeRecursively();
    }

    void settingsFileBesideTheProgramOnlyWhenThere_data()
    {
        QTest::addColumn<bool>("iniBesideProgram");
        QTest::addColumn<bool>("lockProgramFolder");
        QTest::addColumn<bool>("expectBesideProgram");
        QTest::newRow("writable program folder without an ini") << false << false << false;
        QTest::newRow("program folder with an ini") << true << false << true;
        // Root writes into a folder of mode 0555 all the same: the case of a
        // program in /usr/bin started by root. Not root, it is a locked folder.
        QTest::newRow("as root: read-only mode, no ini") << false << true << false;
        QTest::newRow("as root: read-only mode, an ini") << true << true << true;
    }
    void settingsFileBesideTheProgramOnlyWhenThere()
    {
        QFETCH(bool, iniBesideProgram);
        QFETCH(bool, lockProgramFolder);
        QFETCH(bool, expectBesideProgram);
        if (lockProgramFolder && geteuid() != 0)
            QSKIP("a read-only program folder stays writable only for root");
        const QString beside = programFolder() + "/mirvalto.ini";
        const QString inConfig = configFolder() + "/mirvalto.ini";
        if (iniBesideProgram)
            write(beside, "[MainForm]\r\nWidth=600\r\n");
        if (lockProgramFolder)
            QVERIFY(QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::ExeOwner));
        const QString chosen = SettingsFilePath(programFolder(), configFolder());
        QCOMPARE(chosen, expectBesideProgram ? beside : inConfig);

        window = OpenScriptedWindow(script, TStartup{{"mirvalto"}, chosen, {}});
        QCOMPARE(window->width(), iniBesideProgram ? 600 : 500);
        QVERIFY(window->close());
        QVERIFY(ReadBytes(chosen).contains("State=0"));
        const QStringList besideProgram = QDir(programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(besideProgram, iniBesideProgram ? QStringList{"mirvalto.ini"} : QStringList{});
        QCOMPARE(QFileInfo::exists(inConfig), !expectBesideProgram);
    }

    // The program's own choice: no ini beside the test program, so the one in
    // the configuration home, whose folder a first start makes. Only an
    // absolute $XDG_CONFIG_HOME counts; a relative one, which would name a
    // folder under wherever the program was started, is ignored.
    void programSettingsInTheConfigurationHome_data()
    {
        QTest::addColumn<std::optional<QString>>("variable");
        QTest::addColumn<QString>("configHome"); // in the scratch folder
        QTest::newRow("absolute") << std::optional(path("home-config")) << "home-config";
        QTest::newRow("relative") << std::optional<QString>("home-config") << "home/.config";
        QTest::newRow("empty") << std::optional<QString>("") << "home/.config";
        QTest::newRow("unset") << std::optional<QString>() << "home/.config";
    }
    void programSettingsInTheConfigurationHome()
    {
        QFETCH(std::optional<QString>, variable);
        QFETCH(QString, configHome);
        QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/mirvalto.ini"));
        // Where a relative value would put the folder.
        QVERIFY(QDir(folder.path()).mkpath("home") && QDir::setCurrent(folder.path()));
        const QString home = ConfigHome(variable.value_or(QString()), path("home"));
        SetUpApplicationIdentity(); // as the program is named when it chooses
        const QString chosen = [&] {
            const TEnvironmentValue homeVariable("HOME", path("home"));
            const TEnvironmentValue configVariable("XDG_CONFIG_HOME", variable);
            return SettingsFilePath();
        }();
        QCOMPARE(home, path(configHome));
        QCOMPARE(chosen, path(configHome + "/mirvalto/mirvalto.ini"));
        QVERIFY(QFileInfo(path(configHome + "/mirvalto")).isDir());
        QCOMPARE(QFileInfo::exists(path("home-config")), configHome == "home-config");
    }

    // The recovery files' folder by the same rule, under the state home:
    // the variable when absolute, otherwise ~/.local/state.
    void recoveryFolderInTheStateHome_data()
    {
        QTest::addColumn<std::optional<QString>>("variable");
        QTest::addColumn<QString>("folder"); // in the scratch folder
        QTest::newRow("absolute") << std::optional(path("state")) << "state/mirvalto";
        QTest::newRow("relative") << std::optional<QString>("state") << "home/.local/state/mirvalto";
        QTest::newRow("unset") << std::optional<QString>() << "home/.local/state/mirvalto";
    }
    void recoveryFolderInTheStateHome()
    {
        QFETCH(std::optional<QString>, variable);
        QFETCH(QString, folder);
        const QString chosen = [&] {
            const TEnvironmentValue homeVariable("HOME", path("home"));
            const TEnvironmentValue stateVariable("XDG_STATE_HOME", variable);
            return RecoveryFolderPath();
        }();
        QCOMPARE(chosen, path(folder));
        QVERIFY(!QFileInfo::exists(path(folder))); // made when first written
    }

    void readmeFoldersInOrder()
    {
        const QString program = QCoreApplication::applicationDirPath();
        const QStringList folders = ReadmeFolders();
        QCOMPARE(folders.size(), 3);
        QCOMPARE(folders[0], program);
        QVERIFY2(folders[1].endsWith("/share/mirvalto"), qPrintable(folders[1]));
        QVERIFY2(folders[2].endsWith("/share/doc/mirvalto"), qPrintable(folders[2]));
    }
};

QTEST_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
