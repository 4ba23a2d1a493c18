// The worksheet editor's colouring: opening a worksheet of a million
// statements in the window's editor with and without it, and typing one
// character at its top, each up to the repaint of the view. The idle-time
// work that follows is measured apart: its total, and the longest single
// step of the event loop while it runs (how long the editor could not answer).
#include <benchmark/benchmark.h>

#include <QTextBlock>

#include "bench/EditorWorksheet.h"
#include "bench/ShownWindow.h"

namespace {

constexpr std::size_t Statements = 1000000;
constexpr std::size_t Names = 100000;

void ReportIdleWork(benchmark::State& state, double totalMs, double longestStepMs)
{
    state.counters["idleMs"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["longestStepMs"] = longestStepMs;
}

const QString& Worksheet()
{
    static const QString text = EditorWorksheet(Statements, Names);
    return text;
}

// Argument: 0 plain, 1 coloured.
void BM_OpenWorksheet(benchmark::State& state)
{
    TShownWindow shown(state.range(0) == 1);
    const QString& text = Worksheet(); // generated before the clock runs
    double idleMs = 0;
    double longestStepMs = 0;
    for (auto _ : state) {
        shown.window.mEditor->setPlainText(text);
        shown.repaint();
        state.PauseTiming();
        shown.settle(idleMs, longestStepMs);
        shown.window.mEditor->clear();
        state.ResumeTiming();
    }
    ReportIdleWork(state, idleMs, longestStepMs);
}

// Arguments: 0 plain, 1 coloured; the character typed at the top ('x' or '{'),
// deleted again between iterations.
void BM_TypeAtTop(benchmark::State& state)
{
    TShownWindow shown(state.range(0) == 1);
    QPlainTextEdit* editor = shown.window.mEditor;
    editor->setPlainText(Worksheet());
    shown.repaint();
    double idleMs = 0;
    double longestStepMs = 0;
    shown.settle(idleMs, longestStepMs);
    idleMs = longestStepMs = 0;
    editor->moveCursor(QTextCursor::Start);
    const QChar typed(static_cast<char16_t>(state.range(1)));
    const auto key = static_cast<Qt::Key>(typed == u'{' ? Qt::Key_BraceLeft : Qt::Key_X);
    for (auto _ : state) {
        Type(editor, key, typed);
        shown.repaint();
        state.PauseTiming();
        shown.settle(idleMs, longestStepMs);
        Type(editor, Qt::Key_Backspace, {});
        shown.repaint();
        shown.settle();
        state.ResumeTiming();
    }
    ReportIdleWork(state, idleMs, longestStepMs);
    if (editor->document()->firstBlock().text() != Worksheet().section(u'\n', 0, 0))
        state.SkipWithError("the typed character was not deleted again");
}

// Opening takes seconds a run: three runs are enough.
BENCHMARK(BM_OpenWorksheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeAtTop)->Args({0, 'x'})->Args({1, 'x'})->Args({0, '{'})->Args({1, '{'})
    ->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
