/*
 * Works out where the settings, the recovery files and the readme are looked for. Each path is
 * built from the environment, the home folder or the program's own folder. The functions that take
 * arguments only compute a path or test for a file, and the ones without arguments feed them the
 * real surroundings. Of these, only the settings path creates a folder on disk.
 */
#include "window/settings/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString SettingsFileName = QStringLiteral("mirvalto.ini");
const QString ProgramFolderName = QStringLiteral("mirvalto");

// A base folder of the XDG rules: a relative value does not count.
QString BaseFolder(const QString& variable, const QString& home, const QString& defaultInHome)
{
    // An unset variable arrives as an empty string, which is not absolute, so it takes the default
    // just as "conf" would.
    return QDir::isAbsolutePath(variable) ? variable : QDir(home).filePath(defaultInHome);
}

} // namespace

QString ConfigHome(const QString& variable, const QString& home)
{
    return BaseFolder(variable, home, QStringLiteral(".config"));
}

QString StateHome(const QString& variable, const QString& home)
{
    return BaseFolder(variable, home, QStringLiteral(".local/state"));
}

QString SettingsFilePath(const QString& programFolder, const QString& configFolder)
{
    const QString portable = QDir(programFolder).filePath(SettingsFileName);
    // A folder that happens to bear the settings file's name is passed over.
    return QFileInfo(portable).isFile() ? portable : QDir(configFolder).filePath(SettingsFileName);
}

QString SettingsFilePath()
{
    // Not QStandardPaths, which takes a relative $XDG_CONFIG_HOME as given.
    const QString configHome = ConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
    const QString path =
        SettingsFilePath(QCoreApplication::applicationDirPath(), QDir(configHome).filePath(ProgramFolderName));
    // For a portable copy the folder already exists, and mkpath leaves it alone.
    QDir().mkpath(QFileInfo(path).absolutePath()); // the configuration folder on a first start
    return path;
}

QString RecoveryFolderPath()
{
    return QDir(StateHome(qEnvironmentVariable("XDG_STATE_HOME"), QDir::homePath())).filePath(ProgramFolderName);
}

QStringList ReadmeFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.path(), QDir::cleanPath(programFolder.filePath(QStringLiteral(MIRVALTO_DATA_FROM_PROGRAM))),
            QDir::cleanPath(programFolder.filePath(QStringLiteral(MIRVALTO_DOC_FROM_PROGRAM)))};
}
