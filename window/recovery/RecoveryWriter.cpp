/*
 * Passes recovery work to a thread through a single slot, `asked` with `content`, guarded by
 * `mutex`. write and remove fill the slot and return at once; work empties it and runs the job on
 * the store. The calls that use the store from another thread wait until the slot is empty and no
 * job runs, then keep the mutex so that none can begin.
 */
#include "window/recovery/RecoveryWriter.h"

TRecoveryWriter::TRecoveryWriter(const QString& folder, QObject* parent)
    : QObject(parent), store(folder), thread([this](const std::stop_token& stop) { work(stop); })
{
}

TRecoveryWriter::~TRecoveryWriter()
{
    flush();
    thread.request_stop();
    thread.join();
}

void TRecoveryWriter::write(TRecoveryContent text)
{
    {
        const std::lock_guard hold(mutex);
        asked = TJob::Write;
        content = std::move(text);
    }
    wake.notify_one();
}

void TRecoveryWriter::remove()
{
    {
        const std::lock_guard hold(mutex);
        asked = TJob::Remove;
        content = {};
    }
    wake.notify_one();
}

std::unique_lock<std::mutex> TRecoveryWriter::waitUntilIdle()
{
    std::unique_lock hold(mutex);
    // An empty slot is not enough: work clears `asked` before it starts the job, so without
    // `working` a caller could use the store in the middle of a write.
    idle.wait(hold, [this] { return asked == TJob::None && !working; });
    return hold;
}

void TRecoveryWriter::flush()
{
    waitUntilIdle();
}

QString TRecoveryWriter::writeNow(TRecoveryContent text)
{
    const auto hold = waitUntilIdle();
    return store.write(RecoveryFileBytes(std::move(text)));
}

QString TRecoveryWriter::adopt(TOrphanRecovery& orphan)
{
    const auto hold = waitUntilIdle();
    return store.adopt(orphan);
}

std::vector<TOrphanRecovery> TRecoveryWriter::orphans()
{
    const auto hold = waitUntilIdle();
    return store.orphans();
}

// The text is encoded and written outside the lock, so that the window can
// ask the next write meanwhile.
void TRecoveryWriter::work(const std::stop_token& stop)
{
    std::unique_lock hold(mutex);
    while (wake.wait(hold, stop, [this] { return asked != TJob::None; })) {
        const TJob job = std::exchange(asked, TJob::None);
        TRecoveryContent text = std::exchange(content, {});
        working = true;
        hold.unlock();
        if (job == TJob::Remove) {
            store.remove();
        } else {
            const QString failure = store.write(RecoveryFileBytes(std::exchange(text, {})));
            // The text is gone before the news: the next reading makes room for one as large.
            if (failure.isEmpty())
                emit written();
            else
                emit failed(failure);
        }
        hold.lock();
        working = false;
        // A job asked while this one ran is taken next, and the waiters sleep on until it is done
        // too.
        if (asked == TJob::None)
            idle.notify_all();
    }
}
