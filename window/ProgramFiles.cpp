/*
 * Derives both locations from the folder of the running executable, so the application object must
 * exist before either function is called.
 */
#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SettingsFilePath()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(programFolder).isWritable())
        return QDir(programFolder).filePath(QStringLiteral("mirvalto.ini"));
    // This path includes the application name, which must therefore be set earlier.
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Creates missing parent folders too; an existing folder is left alone.
    QDir().mkpath(configFolder);
    return QDir(configFolder).filePath(QStringLiteral("mirvalto.ini"));
}

QStringList ReadmeFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.path(), QDir::cleanPath(programFolder.filePath(QStringLiteral(MIRVALTO_DOC_FROM_PROGRAM)))};
}
