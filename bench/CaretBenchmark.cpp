// The caret on a worksheet of a million lines, some forty megabytes, in
// the shown window: a move of the caret by one character, a keystroke in
// the middle of the text and a page down, each up to the repaint of the
// editor with what the window queued for it handled; and the caret's index
// over the engine's text alone, as Go to position asks it. The caret's
// move and index once more with an emoji on the first line, which makes
// every place a walk over the text before it.
#include <benchmark/benchmark.h>

#include <QTextBlock>

#include "bench/ShownWindow.h"
#include "window/editor/WorksheetEditor.h"

namespace {

constexpr int Lines = 1000000;

// Lines of forty characters, the break included.
const QString& Worksheet()
{
    static const QString text = [] {
        QString built;
        built.reserve(Lines * 40);
        for (int line = 0; line < Lines; ++line)
            built += QStringLiteral("v%1 = %1 * 2.5 + 1.25;").arg(line).leftJustified(39) + '\n';
        return built;
    }();
    return text;
}

// The window shown with the worksheet, its colouring settled, the caret in
// the middle of the middle line.
struct TCaretWindow {
    TShownWindow shown{true};
    TWorksheetEditor* editor = shown.window.mEditor;

    explicit TCaretWindow(bool emoji = false)
    {
        editor->setPlainText(emoji ? QStringLiteral("\U0001F600") + Worksheet() : Worksheet());
        QTextCursor caret(editor->document()->findBlockByNumber(Lines / 2));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 20);
        editor->setTextCursor(caret);
        editor->setFocus();
        shown.repaint();
        shown.settle();
    }
    // The editor and what lies on it painted, with what the paint queued handled.
    void repaint()
    {
        QCoreApplication::processEvents();
        editor->repaint();
        QCoreApplication::processEvents();
    }
};

// A key and the text it types.
struct TKey {
    Qt::Key key;
    QString text;
};

// `there` and `back` typed in turn, one an iteration, each up to the repaint.
void TypeToAndFro(benchmark::State& state, TCaretWindow& window, const TKey& there, const TKey& back)
{
    bool forth = true;
    for (auto _ : state) {
        const TKey& key = forth ? there : back;
        Type(window.editor, key.key, key.text);
        forth = !forth;
        window.repaint();
    }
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
