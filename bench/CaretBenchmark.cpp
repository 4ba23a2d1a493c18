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

// Argument: 1 with the emoji.
void BM_CaretMove(benchmark::State& state)
{
    TCaretWindow window(state.range(0) == 1);
    bool right = true;
    for (auto _ : state) {
        Type(window.editor, right ? Qt::Key_Right : Qt::Key_Left, {});
        right = !right;
        window.repaint();
    }
}

// A character typed, then deleted at the next iteration.
void BM_KeystrokeMiddle(benchmark::State& state)
{
    TCaretWindow window;
    bool typeDigit = true;
    for (auto _ : state) {
        if (typeDigit)
            Type(window.editor, Qt::Key_1, QStringLiteral("1"));
        else
            Type(window.editor, Qt::Key_Backspace, {});
        typeDigit = !typeDigit;
        window.repaint();
    }
}

// Down a page and up again at the next iteration.
void BM_PageDown(benchmark::State& state)
{
    TCaretWindow window;
    bool down = true;
    for (auto _ : state) {
        Type(window.editor, down ? Qt::Key_PageDown : Qt::Key_PageUp, {});
        down = !down;
        window.repaint();
    }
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
