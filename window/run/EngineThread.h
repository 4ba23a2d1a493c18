// The engine's own thread: it runs one request at a time, off the window's
// thread, and is the engine state's only user while a run is in progress.
// A request that comes while another runs cancels that one and takes its
// place.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "window/run/EngineRun.h"

class TEngineThread {
public:
    // `settled` is called on the engine's thread whenever runs have ended
    // and none waits: an outcome may wait to be taken.
    explicit TEngineThread(std::function<void()> settled);
    ~TEngineThread();
    TEngineThread(const TEngineThread&) = delete;
    TEngineThread& operator=(const TEngineThread&) = delete;

    // Runs `request` as soon as the run in progress, cancelled, has stopped.
    void start(TRunRequest request);
    // Stops the run in progress, or the one that waits, and its outcome says so.
    void cancel();
    // Stops the run in progress and forgets every outcome: what it would show is stale.
    void discard();
    // Whether a run is in progress, waits, or has an outcome not yet taken.
    bool busy() const;
    // Waits up to `timeout` until nothing runs; true when nothing does.
    bool waitUntilIdle(std::chrono::milliseconds timeout);
    // The outcome of the last run, once.
    std::optional<TRunOutcome> takeOutcome();

private:
    void work();

    std::function<void()> settled;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::optional<TRunRequest> waiting;
    std::optional<TRunOutcome> outcome;
    bool running = false;
    bool dropOutcome = false; // the run in progress was discarded
    bool stopping = false;
    std::thread thread; // last: it starts once the rest is ready
};
