// The caret on a worksheet of a million lines, some forty megabytes, in
// the shown window: a move of the caret by one character, a keystroke in
// the middle of the text and a page down, each up to the repaint of the
// editor with what the window queued for it handled; and the caret's index
// over the engine's text alone, as Go to position asks it. The caret's
// move and index once more with an emoji on the first line, which makes
// every place a walk over the text before it.
#include <benchmark/benchmark.h>

#include "bench/CaretWindow.h"

namespace {

// `there` and `back` typed in turn, one an iteration.
void TypeToAndFro(benchmark::State& state, TCaretWindow& window, const TKey& there, const TKey& back)
{
    TToAndFro keys{there, back};
    for (auto _ : state)
        keys.typeNext(window);
}

// Argument: 1 with the emoji.
void BM_CaretMove(benchmark::State& state)
{
    TCaretWindow window(state.range(0) == 1);
    TypeToAndFro(state, window, {Qt::Key_Right, {}}, {Qt::Key_Left, {}});
}

// A character typed, then deleted at the next iteration.
void BM_KeystrokeMiddle(benchmark::State& state)
{
    TCaretWindow window;
    TypeToAndFro(state, window, {Qt::Key_1, QStringLiteral("1")}, {Qt::Key_Backspace, {}});
}

// Down a page and up again at the next iteration.
void BM_PageDown(benchmark::State& state)
{
    TCaretWindow window;
    TypeToAndFro(state, window, {Qt::Key_PageDown, {}}, {Qt::Key_PageUp, {}});
}

void BM_CaretIndex(benchmark::State& state)
{
    TCaretWindow window(state.range(0) == 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.editor->caretIndex());
}

BENCHMARK(BM_CaretMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_KeystrokeMiddle)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_CaretIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
