// The Run command as a whole (reading the editor, encoding, the engine,
// filling the table and the log) beside the engine alone on the same text,
// offscreen: the window's share is the difference, with the values at the
// lines' ends and without, and a repaint of the view with and without them.
// And typing with results while typing on: how long a keystroke can wait for
// its echo. Then the matrix of worksheet shapes (ShapeMatrix.h), closed by
// its table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>

#include <iostream>

#include "bench/EditorWorksheet.h"
#include "bench/OffscreenApplication.h"
#include "bench/ShapeMatrix.h"
#include "bench/ShownWindow.h"
#include "engine/LemmPars.h"
#include "window/editor/EngineText.h"
#include "window/results/LogModel.h"
#include "window/results/ResultsModel.h"

namespace {

constexpr std::int64_t Statements = 1000000;
constexpr std::int64_t Names = 100000;

constexpr int Errors = 100000;

// The worksheets: a generated computation, and a text of nothing but errors
// (one unrecognised character a line), each marked in the editor after a run.
QString Worksheet(bool errors)
{
    if (errors)
        return QStringLiteral("#\n").repeated(Errors);
    return EditorWorksheet(Statements, Names);
}

// Argument 0: the computation, 1: the errors; then 1: with the values at the
// lines' ends, 0: without.
void BM_RunCommand(benchmark::State& state)
{
    TfMain window(std::make_unique<SilentDialogs>());
    window.mnuLineValues->setChecked(state.range(1) == 1);
    window.mEditor->setPlainText(Worksheet(state.range(0) == 1));
    for (auto _ : state) {
        window.mnuStartClick(&window);
        AwaitOutcome(window);
    }
    state.counters["variables"] = static_cast<double>(window.results()->rowCount());
    state.counters["messages"] = static_cast<double>(window.log()->rowCount());
}

void BM_EngineAlone(benchmark::State& state)
{
    QPlainTextEdit editor;
    editor.setPlainText(Worksheet(state.range(0) == 1));
    const std::string text = EngineText(editor.document()->toRawText());
    LemmPars::DecimalSeparator = '.';
    double result = 0;
    for (auto _ : state)
        if (LemmPars::Translate(text) == (state.range(0) == 1) || (state.range(0) == 0 && !LemmPars::Evaluate(result)))
            state.SkipWithError("the generated worksheet does not run as it should");
}

// A paint of the editor's view, which shows a computation's values at the
// lines' ends (argument 1) or none (0), or one line of 100 000 assignments
// with its values (2) or without (3).
void BM_PaintView(benchmark::State& state)
{
    const bool longLine = state.range(0) >= 2;
    const bool values = state.range(0) == 1 || state.range(0) == 2;
    TfMain window(std::make_unique<SilentDialogs>());
    window.resize(1200, 900);
    window.show();
    window.Splitter2->setSizes({900, 300});
    window.mnuLineValues->setChecked(values);
    window.mEditor->setPlainText(longLine ? QStringLiteral("; X = 1.25*2").repeated(100000) : Worksheet(false));
    window.mnuStartClick(&window);
    AwaitOutcome(window);
    // The middle of the text, away from any line the start lays out first.
    const int lines = window.mEditor->document()->blockCount();
    QTextCursor middle(window.mEditor->document()->findBlockByNumber(lines / 2));
    if (longLine)
        middle.movePosition(QTextCursor::End);
    window.mEditor->setTextCursor(middle);
    window.mEditor->centerCursor();
    QCoreApplication::processEvents();
    const int line = middle.blockNumber();
    const QString shown = window.mEditor->lineValuesText(line) + window.mEditor->lineValuesText(std::min(line + 1, lines - 1));
    if (shown.isEmpty() == values)
        state.SkipWithError("the lines in view do not show what they should");
    // A grab paints the editor and every widget of it in front of its text.
    for (auto _ : state)
        benchmark::DoNotOptimize(window.mEditor->grab());
}

// One keystroke, then the run it starts when typing pauses, up to its
// outcome in the table. A keystroke's echo waits at most for the longest
// stretch the window's thread spent without looking at new events, then
// takes as long as handling a key and repainting the editor.
void BM_KeystrokeEcho(benchmark::State& state)
{
    TfMain window(std::make_unique<SilentDialogs>());
    window.resize(800, 600);
    window.show();
    window.mEditor->setPlainText(Worksheet(false));
    window.mnuLiveResults->setChecked(true);
    const auto typeKey = [&](Qt::Key key, const QString& text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QApplication::sendEvent(window.mEditor, &event);
        }
        window.mEditor->viewport()->repaint();
    };
    double longestKey = 0;
    double longestStall = 0;
    bool typeSpace = true;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        if (typeSpace)
            typeKey(Qt::Key_Space, QStringLiteral(" "));
        else
            typeKey(Qt::Key_Backspace, {});
        typeSpace = !typeSpace;
        longestKey = std::max(longestKey, clock.nsecsElapsed() / 1e6);
        bool started = false;
        while (!started || window.running()) {
            started = started || window.running();
            const qint64 before = clock.nsecsElapsed();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longestStall = std::max(longestStall, (clock.nsecsElapsed() - before) / 1e6);
        }
    }
    state.counters["longest_key_ms"] = longestKey;
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["echo_bound_ms"] = longestKey + longestStall;
    state.counters["variables"] = static_cast<double>(window.results()->rowCount());
}

// The computation takes a second a run: three runs are enough.
BENCHMARK(BM_RunCommand)->Args({0, 1})->Args({0, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineAlone)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunCommand)->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintView)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAlone)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeEcho)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    TOffscreenApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TShapeMatrix shapes(TfMain(std::make_unique<SilentDialogs>()).mEditor->font());
    shapes.registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    shapes.printTable(std::cout);
    benchmark::Shutdown();
    return 0;
}
