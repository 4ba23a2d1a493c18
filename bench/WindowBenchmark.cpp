// The Run command as a whole (reading the editor, encoding, the engine,
// filling the table and the log) beside the engine alone on the same text,
// offscreen: the window's share is the difference.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "ApplicationTitle.h"
#include "Cp1251.h"
#include "EditorText.h"
#include "LemmPars.h"
#include "LogModel.h"
#include "ResultsModel.h"
#include "WorksheetGenerator.h"
#include "frmMain.h"

namespace {

// Answers every box at once: the benchmark's worksheet shows none.
class SilentDialogs : public TDialogs {
public:
    void message(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
    QString input(QWidget*, const QString&, const QString&, const QString& text) override { return text; }
    TAnswer ask(QWidget*, const QString&, const QString&) override { return TAnswer::Cancel; }
    std::optional<QString> openFile(QWidget*, const TFileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(QWidget*, const TFileDialog&) override { return std::nullopt; }
    void openDocument(const QString&) override {}
};

constexpr std::int64_t Statements = 1000000;
constexpr std::int64_t Names = 100000;

constexpr int Errors = 100000;

// The worksheets: a generated computation, and a text of nothing but errors
// (one unrecognised character a line), each marked in the editor after a run.
QString Worksheet(bool errors)
{
    if (errors)
        return QStringLiteral("#\n").repeated(Errors);
    return QString::fromStdString(Cp1251::toUtf8(GenerateWorksheet(Statements, Names))).replace("\r\n", "\n");
}

// Argument 0: the computation, 1: the errors.
void BM_RunCommand(benchmark::State& state)
{
    TfMain window(std::make_unique<SilentDialogs>());
    window.mEditor->setPlainText(Worksheet(state.range(0) == 1));
    LemmPars::DecimalSeparator = '.';
    for (auto _ : state)
        window.mnuStartClick(&window);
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

// The computation takes a second a run: three runs are enough.
BENCHMARK(BM_RunCommand)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineAlone)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunCommand)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAlone)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplicationIdentity();
    LemmPars::InitializeEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LemmPars::FinalizeEngine();
    return 0;
}
