// The Run command, runs while typing, and the one routine that shows what a
// run found: in the table, the log, the editor and the boxes.
#include "window/frmMain.h"

#include <QAction>

#include "engine/Cp1251.h"
#include "engine/RunReport.h"
#include "window/ApplicationTitle.h"
#include "window/editor/WorksheetEditor.h"
#include "window/EngineStrings.h"
#include "window/results/LogModel.h"
#include "window/results/ResultsModel.h"
#include "window/results/ResultsView.h"
#include "window/run/Runner.h"
#include "window/WindowError.h"

namespace {

// Dimmed on the table's white cells, yet readable.
constexpr QColor OutdatedValuesColour(0x75, 0x75, 0x75);

constexpr auto CancelledLine = Cp1251::literal(u8"Выполнение прервано клавишей Esc.");
constexpr auto OutOfMemoryLine = Cp1251::literal(u8"Недостаточно памяти для вычисления.");

} // namespace

void TfMain::createRun()
{
    runner = new TRunner(mEditor, this);
    connect(runner, &TRunner::finished, this,
            [this](const TRunOutcome& outcome) { guarded([&] { showRunOutcome(outcome); }); });
    connect(mnuLiveResults, &QAction::toggled, this, [this](bool on) {
        runner->setRunWhileTyping(on);
        if (on)
            runner->runAfterPause();
        showResultsFreshness();
    });
    runner->setRecordValues(mnuLineValues->isChecked());
    connect(mnuLineValues, &QAction::toggled, this, &TfMain::showLineValues);
}

// Values at the lines' ends come with the runs from now on. When the last
// successful run read the text as it is, its values come at once, by a run
// as while typing, which finds what that one found; otherwise they wait for
// the next run.
void TfMain::showLineValues(bool on)
{
    runner->setRecordValues(on);
    if (!on)
        mEditor->clearLineValues();
    else if (mEditor->resultsCurrent())
        runner->runAfterPause();
}

bool TfMain::running() const
{
    return runner->running();
}

// Run: translate, then evaluate; the messages, or the table and a closing line
void TfMain::mnuStartClick(QObject*)
{
    runner->run();
}

// What a run found, shown as the Run command shows it; a run while typing
// opens no box and puts what the box would say in the log.
void TfMain::showRunOutcome(const TRunOutcome& outcome)
{
    const bool command = outcome.purpose == TRunPurpose::Command;
    using TKind = TRunOutcome::TKind;
    switch (outcome.kind) {
    case TKind::TranslationFailed:
        mEditor->clearLineValues();
        showLog(outcome.messages, outcome.rawText);
        if (outcome.textEdition != mEditor->textEdition())
            mEditor->clearErrorMarks(); // the characters they name have moved since
        break;
    case TKind::EvaluationFailed:
        mEditor->clearLineValues();
        showLog(TLogLines({LemmPars::EvaluationFailedLine}));
        if (command)
            dialogs->message(this, QStringLiteral("Ошибка вычислений"), QStringLiteral("Ошибка!"), QMessageBox::Critical);
        break;
    case TKind::Succeeded:
        // A run asked for its values before they were turned off may bring some.
        mEditor->setLastRun(outcome.rows, outcome.builtIns, outcome.textEdition,
                            mnuLineValues->isChecked() ? outcome.assigned : nullptr);
        resultsModel->showRows(outcome.rows);
        showLog(TLogLines({LemmPars::AnalysisSucceededLine}));
        break;
    case TKind::EngineFailure:
        mEditor->clearLineValues();
        showLog(command ? TLogLines() : TLogLines({outcome.failure}));
        if (command)
            dialogs->message(this, FromEngineText(outcome.failure), ApplicationTitle(), QMessageBox::Critical);
        break;
    case TKind::OutOfMemory:
        mEditor->clearLineValues();
        showLog(command ? TLogLines() : TLogLines({OutOfMemoryLine}));
        if (command)
            dialogs->message(this, OutOfMemoryMessage(), ApplicationTitle(),
                             QMessageBox::Critical);
        break;
    case TKind::Cancelled:
        logModel->appendLine(CancelledLine);
        break;
    }
    showResultsFreshness();
}

// The one owner of the log: its lines, what each names, and the editor's
// marks, all from the same lines. `rawText` is the editor's text the spans
// count in; lines that name characters come with it.
void TfMain::showLog(TLogLines lines, const QString& rawText)
{
    logModel->replaceLines(std::move(lines));
    mEditor->showErrorMarks(*logModel, rawText);
}

// The table dims while its values are of an older text; while typing with
// results on, only once the run of the new text has failed, so that it does
// not flicker at every keystroke. Every keystroke asks: the palette is set
// only when the colour changes.
void TfMain::showResultsFreshness()
{
    const QColor text = mEditor->resultsOutdated() && !runner->runComing() ? OutdatedValuesColour : QColor(Qt::black);
    QPalette cells = sgResults->palette();
    if (cells.color(QPalette::Text) == text)
        return;
    cells.setColor(QPalette::Text, text);
    sgResults->setPalette(cells);
}
