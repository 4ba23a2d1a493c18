#include "window/recovery/RecoveryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "window/FileReplace.h"

namespace {

const QString RecoverySuffix = QStringLiteral(".recovery");
const QString LockSuffix = QStringLiteral(".lock");
// New names are tried this many times: another program may take one first.
constexpr int NameTries = 16;
// A lock file without its recovery file is this old at least before it is
// removed: a younger one may be a starting program's, not yet locked.
constexpr qint64 LoneLockAgeSeconds = 60;

QByteArray NameOf(const QString& path)
{
    return QFile::encodeName(path);
}

QString Reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The lock file at `path`, made when missing, locked by this program, or -1
// when a running program holds it or it is no longer the file of that name
// (another program removed it after letting go).
int LockOf(const QString& path)
{
    const QByteArray name = NameOf(path);
    const int lock = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return -1;
    struct stat held {}, named {};
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::fstat(lock, &held) != 0 || ::stat(name.constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(lock);
        return -1;
    }
    return lock;
}

// The folder with none but its owner let in: the texts in it are private.
QString MakeFolder(const QString& folder)
{
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(NameOf(folder).constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(folder).isDir()))
        return {};
    return QStringLiteral("не удалось создать папку «%1»: %2").arg(folder, Reason());
}

} // namespace

TOrphanRecovery::TOrphanRecovery(QString recoveryPath, QString lockPath, int lock)
    : recoveryPath(std::move(recoveryPath)), lockPath(std::move(lockPath)), lock(lock)
{
}

TOrphanRecovery::TOrphanRecovery(TOrphanRecovery&& other) noexcept
    : recoveryPath(std::move(other.recoveryPath)), lockPath(std::move(other.lockPath)),
      lock(std::exchange(other.lock, -1))
{
}

TOrphanRecovery& TOrphanRecovery::operator=(TOrphanRecovery&& other) noexcept
{
    std::swap(recoveryPath, other.recoveryPath);
    std::swap(lockPath, other.lockPath);
    std::swap(lock, other.lock);
    return *this;
}

TOrphanRecovery::~TOrphanRecovery()
{
    if (lock >= 0)
        ::close(lock);
}

// The lock file goes while still locked, so that no program takes the
// recovery file for one whose lock it could have.
void TOrphanRecovery::discard()
{
    if (lock < 0)
        return;
    if (!recoveryPath.isEmpty())
        ::unlink(NameOf(recoveryPath).constData());
    ::unlink(NameOf(lockPath).constData());
    ::close(std::exchange(lock, -1));
}

TRecoveryStore::TRecoveryStore(QString folder) : folderPath(std::move(folder)) {}

TRecoveryStore::~TRecoveryStore()
{
    if (lock >= 0)
        ::close(lock);
}

QString TRecoveryStore::lockPathOf(const QString& name) const
{
    return QDir(folderPath).filePath(name + LockSuffix);
}

QString TRecoveryStore::recoveryPathOf(const QString& name) const
{
    return QDir(folderPath).filePath(name + RecoverySuffix);
}

// A lock file of a new name, made and locked before any recovery file of that name exists.
QString TRecoveryStore::takeLock()
{
    if (lock >= 0)
        return {};
    if (const QString failure = MakeFolder(folderPath); !failure.isEmpty())
        return failure;
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        const QString name = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        const QByteArray path = NameOf(lockPathOf(name));
        const int made = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0 && errno == EEXIST)
            continue;
        if (made < 0)
            return QStringLiteral("не удалось создать файл «%1»: %2").arg(lockPathOf(name), Reason());
        if (::flock(made, LOCK_EX | LOCK_NB) != 0) {
            const QString failure = QStringLiteral("не удалось заблокировать файл «%1»: %2").arg(lockPathOf(name), Reason());
            ::unlink(path.constData());
            ::close(made);
            return failure;
        }
        lock = made;
        id = name;
        return {};
    }
    return QStringLiteral("не удалось выбрать имя для файла в папке «%1»").arg(folderPath);
}

QString TRecoveryStore::write(QByteArrayView bytes)
{
    if (const QString failure = takeLock(); !failure.isEmpty())
        return failure;
    const QString path = recoveryPathOf(id);
    if (const QString failure = ReplaceFileContents(path, bytes); !failure.isEmpty())
        return failure;
    // The text is for its owner's eyes, in whatever folder it is kept.
    ::chmod(NameOf(path).constData(), 0600);
    // The file's name on disk too, not only its bytes, before a power cut.
    if (const int folder = ::open(NameOf(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

void TRecoveryStore::remove()
{
    if (lock < 0)
        return;
    ::unlink(NameOf(recoveryPathOf(id)).constData());
    ::unlink(NameOf(lockPathOf(id)).constData());
    ::close(std::exchange(lock, -1));
    id.clear();
}

QString TRecoveryStore::adopt(TOrphanRecovery& orphan)
{
    if (const QString failure = takeLock(); !failure.isEmpty())
        return failure;
    if (::rename(NameOf(orphan.recoveryPath).constData(), NameOf(recoveryPathOf(id)).constData()) != 0)
        return QStringLiteral("не удалось переименовать файл «%1»: %2").arg(orphan.recoveryPath, Reason());
    orphan.recoveryPath.clear();
    orphan.discard();
    return {};
}

// A lock file left without its recovery file (a program ended between making
// the two), and what a write cut short by a kill left, are removed on the way.
std::vector<TOrphanRecovery> TRecoveryStore::orphans() const
{
    std::vector<TOrphanRecovery> found;
    const QDir folder(folderPath);
    // No name filter: it would be a regular expression, whose compiled code memcheck cannot follow.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The programs' names: "ID" of "ID.recovery", "ID.lock" and "ID.recovery.XXXXXX".
    QStringList bases;
    for (const QString& name : names) {
        const QString base = name.section(u'.', 0, 0), rest = name.mid(base.size());
        if (rest == RecoverySuffix || rest == LockSuffix || rest.startsWith(RecoverySuffix + u'.'))
            bases.append(base);
    }
    bases.removeDuplicates();
    for (const QString& base : bases) {
        const QString recoveryPath = recoveryPathOf(base), lockPath = lockPathOf(base);
        const bool recovery = QFileInfo::exists(recoveryPath);
        const QFileInfo lockFile(lockPath);
        if (base == id || (!recovery && lockFile.exists() &&
                           lockFile.lastModified().secsTo(QDateTime::currentDateTime()) < LoneLockAgeSeconds))
            continue;
        const int taken = LockOf(lockPath);
        if (taken < 0)
            continue;
        RemoveReplacementLeftovers(recoveryPath); // its program has ended
        TOrphanRecovery orphan(recovery ? recoveryPath : QString(), lockPath, taken);
        if (recovery && QFileInfo::exists(recoveryPath))
            found.push_back(std::move(orphan));
        else
            orphan.discard(); // a lone lock, or the file another program has just taken
    }
    return found;
}
