// Typing in the middle of the caret's worksheet of a million lines, some
// forty megabytes, while its recovery file is kept: each keystroke's echo as
// BM_KeystrokeMiddle times it, in a window with no recovery folder and, in
// turn with it round by round (the machine is noisy), in one whose keeper is
// idle, reads the text between the keystrokes, or has its writer's thread
// write it; and what of a keystroke's echo went to the reading's slices.
// Then, with no typing, the keeping itself: the slices it takes on the
// window's thread and its time from the reading's start to the file on disk.
// And whether the file reaches the disk at all while typing goes on steadily.
//
// The keeper's timers are not waited out: the one due first gets its timer
// event now, as the event loop sends it once it is due.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "bench/CaretWindow.h"
#include "window/recovery/RecoveryKeeper.h"
#include "window/recovery/RecoveryWriter.h"
#include "window/run/EditorTextReader.h"

namespace {

// Keystrokes a round while the keeper reads; each takes it back to the caret's line.
constexpr int ReadingKeystrokes = 10;
// The most keystrokes typed steadily while waiting for the file.
constexpr int SteadyKeystrokes = 25;

// Milliseconds gathered over a benchmark's rounds.
class TSamples {
public:
    void add(double ms) { values.push_back(ms); }
    // The count, the median, the mean and the largest, as counters `name`_...
    void report(benchmark::State& state, const std::string& name) const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t count = sorted.size();
        state.counters[name + "_count"] = double(count);
        if (count == 0)
            return;
        const std::size_t middle = count / 2;
        state.counters[name + "_median_ms"] = count % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
        state.counters[name + "_mean_ms"] = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(count);
        state.counters[name + "_worst_ms"] = sorted.back();
    }

private:
    std::vector<double> values;
};

// The wall's time and this thread's processor time since it started: a
// stretch longer on the wall than on the processor waited for the kernel or
// for a processor.
class TStopwatch {
public:
    TStopwatch() { wall.start(); }
    double wallMs() const { return wall.nsecsElapsed() / 1e6; }
    double processorMs() const { return (ThreadNanoseconds() - processorStart) / 1e6; }

private:
    static qint64 ThreadNanoseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
    QElapsedTimer wall;
    qint64 processorStart = ThreadNanoseconds();
};

// Slices of the keeper's reading, timed on the wall and on the processor.
struct TSliceTimes {
    TSamples wall;
    TSamples processor;

    void add(const TStopwatch& stopwatch)
    {
        wall.add(stopwatch.wallMs());
        processor.add(stopwatch.processorMs());
    }
    void report(benchmark::State& state, const std::string& name) const
    {
        wall.report(state, name);
        processor.report(state, name + "_processor");
    }
};

// Echoes of a kind of keystroke, the digit's and the backspace's apart: the
// editor takes many times longer over a character deleted than one typed.
class TKeyEchoes {
public:
    void add(bool digit, double ms) { (digit ? digits : backspaces).add(ms); }
    void report(benchmark::State& state, const std::string& name) const
    {
        digits.report(state, name + "_digit");
        backspaces.report(state, name + "_backspace");
    }

private:
    TSamples digits;
    TSamples backspaces;
};

// Times each slice of a reading that the reader's own timer starts (all but
// the first): the timer's events are delivered from here, between two
// readings of the clocks.
class TSliceClock : public QObject {
public:
    explicit TSliceClock(TEditorTextReader& reader) { reader.findChild<QTimer*>()->installEventFilter(this); }

    TSliceTimes slices;
    // The slices' time on the wall since it was last taken.
    double take() { return std::exchange(sinceTaken, 0.0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Timer || delivering)
            return false;
        delivering = true;
        const TStopwatch stopwatch;
        QCoreApplication::sendEvent(watched, event);
        delivering = false;
        slices.add(stopwatch);
        sinceTaken += stopwatch.wallMs();
        return true;
    }

private:
    bool delivering = false; // the event is on its way to the timer
    double sinceTaken = 0;
};

// The caret's window, its keeper writing to a folder of its own.
struct TKeptWindow {
    QTemporaryDir folder;
    TCaretWindow window{false, TStartup{{}, {}, {}, folder.path()}};
    TRecoveryKeeper& keeper = *window.shown.window.findChild<TRecoveryKeeper*>();
    TRecoveryWriter& writer = *keeper.findChild<TRecoveryWriter*>();
    TEditorTextReader& reader = *keeper.findChild<TEditorTextReader*>();
    TSliceClock sliceClock{reader};
    int written = 0; // the files on disk so far
    QString failure; // why a write failed, if one did

    TKeptWindow()
    {
        QObject::connect(&keeper, &TRecoveryKeeper::written, [this] { ++written; });
        QObject::connect(&keeper, &TRecoveryKeeper::failed, [this](const QString& reason) { failure = reason; });
    }
    // The keeper's timer due first fires now: the keeper starts reading, and
    // its first slice is in `firstSlice`.
    void cutPauseShort(TSliceTimes& firstSlice)
    {
        QTimer* due = nullptr;
        for (QTimer* timer : keeper.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            if (timer->isActive() && (!due || timer->remainingTime() < due->remainingTime()))
                due = timer;
        if (!due)
            return;
        QTimerEvent event(due->timerId());
        const TStopwatch stopwatch;
        QCoreApplication::sendEvent(due, &event);
        firstSlice.add(stopwatch);
    }
    void finishReading()
    {
        while (reader.reading())
            QCoreApplication::processEvents();
    }
    // Until the file the writer was asked for is on disk, or it failed.
    void awaitWritten(int before)
    {
        while (written == before && failure.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// One keystroke's echo, and whether the key typed the digit.
struct TEcho {
    double ms;
    bool digit;
};

TEcho EchoOf(TCaretWindow& window, TToAndFro& keys)
{
    const bool digit = keys.forth;
    QElapsedTimer clock;
    clock.start();
    keys.typeNext(window);
    return {clock.nsecsElapsed() / 1e6, digit};
}

// The echo of each keystroke, by what the keeper was doing; with no typing,
// its slices on the window's thread and its times up to the file on disk.
struct TKeptEchoes {
    TKeyEchoes off;               // no recovery folder
    TKeyEchoes idle;              // the keeper waits for a pause in typing
    TKeyEchoes reading;           // the keeper reads between keystrokes
    TKeyEchoes readingLessSlices; // those less the reading's slices they waited for
    TKeyEchoes writing;           // the writer's thread writes
    TSliceTimes firstSlice;       // a reading's first slice, the writer idle
    TSliceTimes firstAsWritten;   // one started as the last write is reported done
    TSamples untypedReading;      // a reading with no typing, its start to its end
    TSamples untypedToDisk;       // its start to the file on disk

    void report(benchmark::State& state, const TSliceClock& sliceClock) const
    {
        off.report(state, "off");
        idle.report(state, "idle");
        reading.report(state, "reading");
        readingLessSlices.report(state, "reading_less_slices");
        writing.report(state, "writing");
        sliceClock.slices.report(state, "slice");
        firstSlice.report(state, "first_slice");
        firstAsWritten.report(state, "first_slice_as_written");
        untypedReading.report(state, "untyped_reading");
        untypedToDisk.report(state, "untyped_to_disk");
    }
};

// A round with the keeper: a keystroke that starts its timers, keystrokes
// while it reads, then, once the reading is done, while its writer writes;
// then, as the file is reported on disk, a reading and write with no typing,
// which leave the keeper and its writer idle. The keystrokes it typed.
int KeptRound(TKeptWindow& kept, TToAndFro& keys, TKeptEchoes& echoes)
{
    const TEcho first = EchoOf(kept.window, keys);
    echoes.idle.add(first.digit, first.ms);
    int typed = 1;
    kept.cutPauseShort(echoes.firstSlice);
    for (int count = 0; count < ReadingKeystrokes && kept.reader.reading(); ++count, ++typed) {
        kept.sliceClock.take();
        const TEcho echo = EchoOf(kept.window, keys);
        echoes.reading.add(echo.digit, echo.ms);
        echoes.readingLessSlices.add(echo.digit, echo.ms - kept.sliceClock.take());
    }
    kept.finishReading();
    // The keystroke in which the file is reported on disk is no one's.
    const int typedBefore = kept.written;
    while (kept.written == typedBefore && kept.failure.isEmpty() && !kept.reader.reading()) {
        const TEcho echo = EchoOf(kept.window, keys);
        if (kept.written == typedBefore)
            echoes.writing.add(echo.digit, echo.ms);
        ++typed;
    }
    QElapsedTimer clock;
    clock.start();
    const int untypedBefore = kept.written;
    kept.cutPauseShort(echoes.firstAsWritten);
    kept.finishReading();
    echoes.untypedReading.add(clock.nsecsElapsed() / 1e6);
    kept.awaitWritten(untypedBefore);
    echoes.untypedToDisk.add(clock.nsecsElapsed() / 1e6);
    kept.writer.flush();
    return typed;
}

// An iteration is a round with the keeper and as many keystrokes without it
// as the last such round typed, which go first every other round.
void BM_KeystrokeWhileKept(benchmark::State& state)
{
    TCaretWindow plain;
    TToAndFro plainKeys{{Qt::Key_1, QStringLiteral("1")}, {Qt::Key_Backspace, {}}};
    TKeptWindow kept;
    TToAndFro keptKeys = plainKeys;
    TKeptEchoes echoes;
    const auto typePlain = [&](int keystrokes) {
        for (int count = 0; count < keystrokes; ++count) {
            const TEcho echo = EchoOf(plain, plainKeys);
            echoes.off.add(echo.digit, echo.ms);
        }
    };
    bool plainFirst = false;
    int typed = ReadingKeystrokes + 1; // in the last round with the keeper
    for (auto _ : state) {
        if (plainFirst)
            typePlain(typed);
        typed = KeptRound(kept, keptKeys, echoes);
        if (!plainFirst)
            typePlain(typed);
        plainFirst = !plainFirst;
        if (!kept.failure.isEmpty() || !kept.window.editor->document()->isModified()) {
            state.SkipWithError(kept.failure.isEmpty() ? "the text has no changes to keep" : qPrintable(kept.failure));
            break;
        }
    }
    echoes.report(state, kept.sliceClock);
}

// Typing on at one keystroke every `gap` milliseconds (the argument) once
// the keeper has started reading, as its half-minute deadline starts it while
// typing goes on: whether the file reaches the disk within SteadyKeystrokes,
// after how many and how long. The window's event loop runs between the
// keystrokes as it does between a typist's.
void BM_KeptWhileTypingSteadily(benchmark::State& state)
{
    TKeptWindow kept;
    TToAndFro keys{{Qt::Key_1, QStringLiteral("1")}, {Qt::Key_Backspace, {}}};
    TSliceTimes firstSlice;
    for (auto _ : state) {
        keys.typeNext(kept.window);
        const int before = kept.written;
        QElapsedTimer clock;
        clock.start();
        kept.cutPauseShort(firstSlice);
        int typed = 0;
        for (; typed < SteadyKeystrokes && kept.written == before && kept.failure.isEmpty(); ++typed) {
            keys.typeNext(kept.window);
            QEventLoop gap;
            QTimer::singleShot(state.range(0), &gap, &QEventLoop::quit);
            QObject::connect(&kept.keeper, &TRecoveryKeeper::written, &gap, &QEventLoop::quit);
            QObject::connect(&kept.keeper, &TRecoveryKeeper::failed, &gap, &QEventLoop::quit);
            gap.exec();
        }
        state.counters["written"] = kept.written > before ? 1 : 0;
        state.counters["keystrokes"] = typed;
        state.counters["elapsed_ms"] = clock.nsecsElapsed() / 1e6;
    }
    if (!kept.failure.isEmpty())
        state.SkipWithError(qPrintable(kept.failure));
    firstSlice.report(state, "first_slice");
    kept.sliceClock.slices.report(state, "slice");
}

BENCHMARK(BM_KeystrokeWhileKept)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_KeptWhileTypingSteadily)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(250)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
