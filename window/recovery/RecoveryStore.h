// The recovery folder: this program's own recovery file, and those that
// programs which did not end cleanly left there. Each program's file,
// "ID.recovery", has a lock file beside it, "ID.lock", which the program
// holds locked (flock) while its recovery file exists: the kernel lets go
// of the lock when the program ends, however it ends, so that a recovery
// file whose lock can be taken belongs to no running program.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// A recovery file left by a program that has ended, locked by this one
// while it is decided on; the lock goes with the object.
class TOrphanRecovery {
public:
    TOrphanRecovery(QString recoveryPath, QString lockPath, int lock);
    TOrphanRecovery(TOrphanRecovery&& other) noexcept;
    TOrphanRecovery& operator=(TOrphanRecovery&& other) noexcept;
    ~TOrphanRecovery();

    const QString& path() const { return recoveryPath; }
    // Removes the file and its lock file.
    void discard();

private:
    friend class TRecoveryStore;
    QString recoveryPath;
    QString lockPath;
    int lock; // the lock file's descriptor, or -1 once let go
};

class TRecoveryStore {
public:
    explicit TRecoveryStore(QString folder);
    // Lets go of the lock; this program's file stays for the next start.
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore&) = delete;
    TRecoveryStore& operator=(const TRecoveryStore&) = delete;

    // Replaces this program's recovery file with `bytes` in one step, making
    // the folder and the lock first. Empty, or why it was not written.
    QString write(QByteArrayView bytes);
    // Removes this program's recovery file, then its lock file.
    void remove();
    // `orphan`'s file becomes this program's own, in one step. Empty, or why not.
    QString adopt(TOrphanRecovery& orphan);
    // The recovery files of programs that have ended, each locked by this one, oldest name first.
    std::vector<TOrphanRecovery> orphans() const;

private:
    QString lockPathOf(const QString& id) const;
    QString recoveryPathOf(const QString& id) const;
    QString takeLock();

    QString folderPath;
    QString id;    // this program's files' name, once it has a lock
    int lock = -1; // this program's lock file, while it has one
};
