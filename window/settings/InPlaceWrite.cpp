#include "window/settings/InPlaceWrite.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "window/FileReplace.h"

bool FolderTakesNoNewFile(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    // By the effective user and its capabilities, as the replacement was
    // refused: root that gave up its power over modes is refused too.
    return faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(target).path()).constData(), W_OK | X_OK, AT_EACCESS) != 0;
}

// Not in one step, and that is safe enough for the settings alone: a crash
// or a power cut while the file is written leaves it short or empty, at
// worst cut within its last line, and the keys that are lost read as their
// defaults (a cut number as a smaller one: a narrower window, say). The file
// holds the window's placement and two preferences, none of the user's work.
QString OverwriteFileContents(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (const QString reason = WriteWhole(file, bytes); !reason.isEmpty())
        return reason;
    if (fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}
