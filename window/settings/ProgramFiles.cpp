#include "window/settings/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsFileName = QStringLiteral("mirvalto.ini");

} // namespace

QString SettingsFilePath(const QString& programFolder, const QString& configFolder)
{
    const QString portable = QDir(programFolder).filePath(SettingsFileName);
    return QFileInfo(portable).isFile() ? portable : QDir(configFolder).filePath(SettingsFileName);
}

QString SettingsFilePath()
{
    const QString path = SettingsFilePath(QCoreApplication::applicationDirPath(),
                                          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QDir().mkpath(QFileInfo(path).absolutePath()); // the configuration folder on a first start
    return path;
}

QStringList ReadmeFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.path(), QDir::cleanPath(programFolder.filePath(QStringLiteral(MIRVALTO_DATA_FROM_PROGRAM))),
            QDir::cleanPath(programFolder.filePath(QStringLiteral(MIRVALTO_DOC_FROM_PROGRAM)))};
}
