// The recovery file written on a thread of its own, so that encoding, hashing
// and writing a huge text never hold up typing. The work is done in the
// order asked, but a write not yet begun gives way to what is asked after it.
#pragma once

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "window/recovery/RecoveryFile.h"
#include "window/recovery/RecoveryStore.h"

class TRecoveryWriter : public QObject {
    Q_OBJECT
public:
    explicit TRecoveryWriter(const QString& folder, QObject* parent = nullptr);
    // Finishes what was asked, then stops the thread; the file stays.
    ~TRecoveryWriter() override;

    void write(TRecoveryContent content);
    void remove();
    // Waits until what was asked is done.
    void flush();
    // Writes `content` on this thread once what was asked is done. Empty, or why it was not written.
    QString writeNow(TRecoveryContent content);
    // `orphan`'s file made this program's own, once what was asked is done. Empty, or why not.
    QString adopt(TOrphanRecovery& orphan);
    // The recovery files of programs that have ended, each locked by this one.
    std::vector<TOrphanRecovery> orphans();

signals:
    // From the writer's thread: a write ended, and how.
    void written();
    void failed(const QString& reason);

private:
    enum class TJob { None, Write, Remove };
    void work(const std::stop_token& stop);
    // The lock, once no job is asked or running: the store is this thread's while it is held.
    std::unique_lock<std::mutex> waitUntilIdle();

    TRecoveryStore store;
    std::mutex mutex;
    std::condition_variable_any wake; // a job is asked, or the thread is to stop
    std::condition_variable idle;     // no job is asked or running
    TJob asked = TJob::None;
    TRecoveryContent content; // the text to write, while a write is asked
    bool working = false;
    std::jthread thread; // last: it starts once the rest is made, and stops before it goes
};
