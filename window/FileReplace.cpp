#include "window/FileReplace.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

namespace {

// QSaveFile writes into an unnamed file (O_TMPFILE) and links it as
// "NAME.XXXXXX" (six random ASCII letters) only to rename it over NAME; on a
// file system without unnamed files it writes under that name from the start.
// A kill before the rename leaves that file. This extended attribute marks it
// as ours from its first byte, as a name alone cannot: "sheet.mv.backup" is a
// user's. The attribute leaves the file once it has taken NAME's place; a file
// system without extended attributes keeps no mark and so loses no leftover.
constexpr char UnfinishedMark[] = "user.mirvalto.unfinished";
constexpr int LeftoverSuffixLength = 6;
// A leftover is this old at least: a younger one may be another copy's save
// in progress.
constexpr std::time_t LeftoverAgeSeconds = 60;

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Whether `entry` has the name of a replacement of `finalName`.
bool IsReplacementName(const QString& entry, const QString& finalName)
{
    if (entry.size() != finalName.size() + 1 + LeftoverSuffixLength || !entry.startsWith(finalName + u'.'))
        return false;
    const QStringView suffix = QStringView(entry).right(LeftoverSuffixLength);
    return std::all_of(suffix.begin(), suffix.end(), IsAsciiLetter);
}

// A regular file of ours (not a link to one), marked and old enough.
bool IsOurLeftover(const QByteArray& path)
{
    struct stat status {};
    return lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
           status.st_mtime < std::time(nullptr) - LeftoverAgeSeconds &&
           lgetxattr(path.constData(), UnfinishedMark, nullptr, 0) >= 0;
}

} // namespace

void RemoveReplacementLeftovers(const QString& finalPath)
{
    const QFileInfo final(finalPath);
    // Every name is looked at: a name filter would read brackets in the file's name as a pattern.
    QDirIterator entries(final.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        const QByteArray path = QFile::encodeName(entry);
        if (IsReplacementName(entries.fileName(), final.fileName()) && IsOurLeftover(path))
            unlink(path.constData());
    }
}

QString WriteWhole(QFileDevice& file, QByteArrayView bytes)
{
    // A write cut short by a full disk or a size limit says why only when
    // the rest is tried again.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    return {};
}

QString ReplaceFileContents(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered: every write reports its own failure, which a buffer would
    // hold back until the commit, and the commit does not always report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    fsetxattr(file.handle(), UnfinishedMark, "", 0, 0);
    if (const QString reason = WriteWhole(file, bytes); !reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    if (const QString finalPath = QFileInfo(path).canonicalFilePath(); !finalPath.isEmpty()) {
        removexattr(QFile::encodeName(finalPath).constData(), UnfinishedMark);
        // A link's target, where QSaveFile wrote.
        RemoveReplacementLeftovers(finalPath);
    }
    return {};
}
