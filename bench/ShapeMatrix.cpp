#include "bench/ShapeMatrix.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>

#include <cmath>

#include "bench/ShownWindow.h"
#include "bench/WorksheetShapes.h"
#include "window/document/ProjectFile.h"
#include "window/results/LogModel.h"

namespace {

// A window operation left out at the large size when it, or the opening that
// precedes it, took longer than this at the small size: ten times the text can
// cost a hundred times the time, hours there. Filtering the large case alone
// still runs it.
constexpr double LongestGrowingMs = 10000;

// Dialogs whose open dialog chooses one file and whose save question is answered No.
class TOpeningDialogs : public SilentDialogs {
public:
    explicit TOpeningDialogs(QString path) : path(std::move(path)) {}
    TAnswer ask(QWidget*, const QString&, const QString&) override { return TAnswer::No; }
    std::optional<QString> openFile(QWidget*, const TFileDialog&) override { return path; }

private:
    QString path;
};

// A QPlainTextEdit set up as the window's editor (font, wrap, no scroll bars,
// size) filling a shown top-level widget, with nothing of the window's.
struct TBareEditor {
    QWidget top;
    QPlainTextEdit* editor = new QPlainTextEdit(&top);

    TBareEditor(const QFont& font, QSize size)
    {
        editor->setFont(font);
        editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        top.resize(size);
        editor->setGeometry(QRect(QPoint(0, 0), size));
        top.show();
        QCoreApplication::processEvents();
    }
    void repaint()
    {
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    void settle() {} // no idle-time work
};

// Times `act` alone in every iteration, with `prepare` before it and `restore`
// after it untimed; the mean time in milliseconds.
template <typename Prepare, typename Act, typename Restore>
double TimeEach(benchmark::State& state, Prepare prepare, Act act, Restore restore)
{
    double totalMs = 0;
    for (auto _ : state) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        act();
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1e3);
        totalMs += ms;
        restore();
    }
    return totalMs / double(state.iterations());
}

// The cursor position in the middle of the document's longest line.
int MiddleOfLongestLine(const QTextDocument& document)
{
    QTextBlock longest = document.firstBlock();
    for (QTextBlock block = longest; block.isValid(); block = block.next())
        if (block.length() > longest.length())
            longest = block;
    return longest.position() + (longest.length() - 1) / 2;
}

// The caret at `position`, the view scrolled to show it, painted and settled.
template <typename View>
void PlaceCaret(View& view, int position)
{
    QTextCursor cursor = view.editor->textCursor();
    cursor.setPosition(position);
    view.editor->setTextCursor(cursor);
    view.editor->ensureCursorVisible();
    view.repaint();
    view.settle();
}

// An 'x' typed at `position`, up to the repaint; deleted again untimed.
template <typename View>
double TimeKeystroke(benchmark::State& state, View& view, int position)
{
    return TimeEach(
        state, [&] { PlaceCaret(view, position); },
        [&] {
            Type(view.editor, Qt::Key_X, QStringLiteral("x"));
            view.repaint();
        },
        [&] {
            view.settle();
            Type(view.editor, Qt::Key_Backspace, {});
            view.repaint();
            view.settle();
        });
}

// Scrolling from the top to the end, up to the repaint; back to the top untimed.
template <typename View>
double TimeScrollToEnd(benchmark::State& state, View& view)
{
    QScrollBar* bar = view.editor->verticalScrollBar();
    return TimeEach(
        state, [] {},
        [&] {
            bar->setValue(bar->maximum());
            view.repaint();
        },
        [&] {
            view.settle();
            bar->setValue(0);
            view.repaint();
            view.settle();
        });
}

// Keystrokes and scrolling, which the window and the bare editor share once
// the text is in; nothing for the other operations.
template <typename View>
std::optional<double> TimeEditing(benchmark::State& state, View& view, TShapeOperation operation)
{
    switch (operation) {
    case TShapeOperation::KeyMiddle:
        return TimeKeystroke(state, view, MiddleOfLongestLine(*view.editor->document()));
    case TShapeOperation::KeyTop:
        return TimeKeystroke(state, view, 0);
    case TShapeOperation::ScrollEnd:
        return TimeScrollToEnd(state, view);
    default:
        return std::nullopt;
    }
}

// Runs `edit`, then lets the window work until the run while typing that the
// edit starts has shown its outcome in the log.
template <typename Edit>
void AwaitRunWhileTyping(TfMain& window, Edit edit)
{
    bool shown = false;
    const QMetaObject::Connection connection =
        QObject::connect(window.log(), &QAbstractItemModel::modelReset, [&shown] { shown = true; });
    edit();
    while (!shown || window.running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
}

// A keystroke at the top with results while typing on, up to the outcome of
// the run it starts; deleted again, and that run awaited, untimed.
double TimeLiveCycle(benchmark::State& state, TShownWindow& shown)
{
    TfMain& window = shown.window;
    AwaitRunWhileTyping(window, [&] { window.mnuLiveResults->setChecked(true); });
    return TimeEach(
        state, [&] { PlaceCaret(shown, 0); },
        [&] {
            AwaitRunWhileTyping(window, [&] { Type(window.mEditor, Qt::Key_X, QStringLiteral("x")); });
            shown.repaint();
        },
        [&] {
            shown.settle();
            AwaitRunWhileTyping(window, [&] { Type(window.mEditor, Qt::Key_Backspace, {}); });
            shown.repaint();
            shown.settle();
        });
}

} // namespace

TShapeMatrix::TShapeMatrix(QFont editorFont) : editorFont(std::move(editorFont)) {}

// The project file of `shape` at `size`, written once for the benchmarks that
// follow one another on it.
const QString& TShapeMatrix::projectFile(const TWorksheetShape& shape, std::int64_t size)
{
    if (writtenPath.isEmpty() || writtenShape != shape.name || writtenSize != size) {
        writtenShape = shape.name;
        writtenSize = size;
        writtenPath = folder.filePath(QStringLiteral("%1-%2.mv").arg(shape.name).arg(size));
        WriteProjectFile(writtenPath, shape.generate(size));
    }
    return writtenPath;
}

// Why the window's `operation` on `shape` is left out at the large size, if it is.
std::optional<std::string> TShapeMatrix::tooSlowToGrow(const TWorksheetShape& shape, TShapeOperation operation) const
{
    for (const TShapeOperation step : {TShapeOperation::Open, operation}) {
        const double* ms = figures.find(shape.name, shape.smallSize, step, TEditorKind::Window);
        if (ms && *ms > LongestGrowingMs)
            return "left out: " + std::string(ShapeOperationNames[int(step)]) + " took "
                   + std::to_string(std::lround(*ms / 1000)) + " s at the small size";
    }
    return std::nullopt;
}

void TShapeMatrix::measureWindow(benchmark::State& state, const TWorksheetShape& shape, std::int64_t size,
                                 TShapeOperation operation)
{
    if (size != shape.smallSize)
        if (const std::optional<std::string> reason = tooSlowToGrow(shape, operation)) {
            figures.recordLeftOut(shape.name, size, operation, TEditorKind::Window);
            state.SkipWithError(reason->c_str());
            return;
        }
    const QString& path = projectFile(shape, size);
    TShownWindow shown(true, std::make_unique<TOpeningDialogs>(path));
    TfMain& window = shown.window;
    const auto open = [&] {
        window.mnuOpenClick(&window);
        shown.repaint();
    };
    if (operation != TShapeOperation::Open) {
        open();
        shown.settle();
    }
    double meanMs = 0;
    switch (operation) {
    case TShapeOperation::Open:
        meanMs = TimeEach(
            state,
            [&] {
                window.mnuNewClick(&window);
                shown.repaint();
            },
            open, [&] { shown.settle(); });
        break;
    case TShapeOperation::Run:
        meanMs = TimeEach(
            state, [] {},
            [&] {
                window.mnuStartClick(&window);
                AwaitOutcome(window);
                shown.repaint();
            },
            [&] { shown.settle(); });
        break;
    case TShapeOperation::LiveCycle:
        meanMs = TimeLiveCycle(state, shown);
        break;
    default:
        meanMs = *TimeEditing(state, shown, operation);
        break;
    }
    figures.record(shape.name, size, operation, TEditorKind::Window, meanMs);
    windowEditorSize = window.mEditor->size();
}

void TShapeMatrix::measureBare(benchmark::State& state, const TWorksheetShape& shape, std::int64_t size,
                               TShapeOperation operation)
{
    const QString& path = projectFile(shape, size);
    // The window's editor is measured first: the floor wraps its lines alike.
    TBareEditor bare(editorFont, windowEditorSize.isValid() ? windowEditorSize : QSize(800, 600));
    const auto open = [&] {
        bare.editor->setPlainText(LoadProjectText(path));
        bare.repaint();
    };
    if (operation != TShapeOperation::Open)
        open();
    double meanMs = 0;
    switch (operation) {
    case TShapeOperation::Open:
        meanMs = TimeEach(
            state,
            [&] {
                bare.editor->clear();
                bare.repaint();
            },
            open, [] {});
        break;
    case TShapeOperation::Run:
    case TShapeOperation::LiveCycle:
        state.SkipWithError("a bare editor runs nothing");
        return;
    default:
        meanMs = *TimeEditing(state, bare, operation);
        break;
    }
    figures.record(shape.name, size, operation, TEditorKind::Bare, meanMs);
}

void TShapeMatrix::registerBenchmarks()
{
    constexpr TShapeOperation BareOperations[] = {TShapeOperation::Open, TShapeOperation::KeyMiddle,
                                                  TShapeOperation::KeyTop, TShapeOperation::ScrollEnd};
    for (const TWorksheetShape& shape : WorksheetShapes()) {
        for (const std::int64_t size : {shape.smallSize, shape.smallSize * 10}) {
            // Registers `measure` of one editor for `operation` on this shape and size.
            const auto enroll = [&](const char* editor, auto measure, TShapeOperation operation) {
                const std::string name = std::string(editor) + '/' + shape.name + '/' + std::to_string(size) + '/'
                                         + ShapeOperationNames[int(operation)];
                benchmark::RegisterBenchmark(name.c_str(),
                                             [this, &shape, size, operation, measure](benchmark::State& state) {
                                                 (this->*measure)(state, shape, size, operation);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(shape.iterations);
            };
            for (int index = 0; index < int(std::size(ShapeOperationNames)); ++index)
                enroll("BM_Shape", &TShapeMatrix::measureWindow, static_cast<TShapeOperation>(index));
            for (const TShapeOperation operation : BareOperations)
                enroll("BM_BareEditor", &TShapeMatrix::measureBare, operation);
        }
    }
}

void TShapeMatrix::printTable(std::ostream& out) const
{
    if (figures.empty())
        return;
    figures.printTable(out);
    out << "The window's editor is " << windowEditorSize.width() << "x" << windowEditorSize.height()
        << " px in its 800x600 window, and the bare editor as large.\n";
}
