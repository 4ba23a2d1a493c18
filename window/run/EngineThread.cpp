/*
 * Hands requests to a worker thread through a single slot: start() fills `waiting`, work() empties
 * it, runs the engine and leaves an `outcome` for takeOutcome(). One mutex guards the slots and
 * flags, and one condition variable wakes both the worker and waitUntilIdle(). A run is stopped
 * through the engine's global CancelRequested, set under the lock and only while a run is in
 * progress, because work() clears it only after a run. `settled` is called with the lock released,
 * so it may call back into this class.
 */
#include "window/run/EngineThread.h"

TEngineThread::TEngineThread(std::function<void()> settled)
    : settled(std::move(settled)), thread([this] { work(); })
{
}

TEngineThread::~TEngineThread()
{
    {
        std::scoped_lock guard(lock);
        stopping = true;
        waiting.reset();
        if (running)
            LemmPars::CancelRequested = true;
    }
    changed.notify_all();
    // Also waits out a `settled` call already begun, so whatever that uses must still exist here.
    thread.join();
}

void TEngineThread::start(TRunRequest request)
{
    {
        std::scoped_lock guard(lock);
        waiting = std::move(request);
        if (running)
            LemmPars::CancelRequested = true;
    }
    changed.notify_all();
}

void TEngineThread::cancel()
{
    bool stoppedBeforeStarting = false;
    {
        std::scoped_lock guard(lock);
        if (running) {
            LemmPars::CancelRequested = true;
        } else if (waiting) {
            // No run will report for this request, so its outcome is made here and `settled` is
            // called on the caller's thread.
            stoppedBeforeStarting = true;
            outcome.emplace();
            outcome->kind = TRunOutcome::TKind::Cancelled;
            outcome->purpose = waiting->purpose;
        }
        waiting.reset();
    }
    if (stoppedBeforeStarting) {
        changed.notify_all();
        settled();
    }
}

void TEngineThread::discard()
{
    {
        std::scoped_lock guard(lock);
        waiting.reset();
        outcome.reset();
        if (running) {
            LemmPars::CancelRequested = true;
            // Cancelling alone would still leave a Cancelled outcome to be taken.
            dropOutcome = true;
        }
    }
    changed.notify_all();
}

bool TEngineThread::busy() const
{
    std::scoped_lock guard(lock);
    return running || waiting || outcome;
}

bool TEngineThread::waitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(lock);
    return changed.wait_for(guard, timeout, [this] { return !running && !waiting; });
}

std::optional<TRunOutcome> TEngineThread::takeOutcome()
{
    std::scoped_lock guard(lock);
    // A plain move would leave the optional engaged, and busy() would stay true.
    return std::exchange(outcome, std::nullopt);
}

void TEngineThread::work()
{
    std::unique_lock guard(lock);
    for (;;) {
        changed.wait(guard, [this] { return stopping || waiting; });
        if (stopping)
            return;
        const TRunRequest request = std::move(*waiting);
        waiting.reset();
        running = true;
        dropOutcome = false;
        guard.unlock();
        TRunOutcome result = RunEngine(request);
        guard.lock();
        running = false;
        LemmPars::CancelRequested = false; // a request to stop concerns the run in progress only
        // A run that another request replaced, or that was discarded, shows nothing.
        if (!waiting && !dropOutcome && !stopping)
            outcome = std::move(result);
        changed.notify_all();
        if (!waiting && !stopping) {
            guard.unlock();
            settled();
            guard.lock();
        }
    }
}
