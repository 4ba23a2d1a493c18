// The Run command and runs while typing. The engine works on its own thread:
// a Run that ends within a moment shows its outcome at once, as if the window
// had waited; a longer one leaves the window answering, with a busy cursor,
// until it ends or Esc stops it.
#include "frmMain.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>

#include "ApplicationTitle.h"
#include "Cp1251.h"
#include "DocumentReader.h"
#include "EngineStrings.h"
#include "EngineThread.h"
#include "LogModel.h"
#include "ResultsModel.h"
#include "ResultsView.h"
#include "RunReport.h"

namespace {

// How long the Run command waits for its outcome before it lets the window
// answer again.
constexpr std::chrono::milliseconds RunMoment(200);
// The pause after the last keystroke before a run while typing.
constexpr int TypingPause = 300;

// Dimmed on the table's white cells, yet readable.
constexpr QColor OutdatedValuesColour(0x75, 0x75, 0x75);

constexpr auto CancelledLine = Cp1251::literal(u8"Выполнение прервано клавишей Esc.");
constexpr auto OutOfMemoryLine = Cp1251::literal(u8"Недостаточно памяти для вычисления.");

} // namespace

void TfMain::createRun()
{
    engine = std::make_unique<TEngineThread>([this] {
        QMetaObject::invokeMethod(this, [this] { guarded([this] { showRunOutcome(); }); }, Qt::QueuedConnection);
    });

    typingPause = new QTimer(this);
    typingPause->setSingleShot(true);
    typingPause->setInterval(TypingPause);
    // A huge worksheet is read between keystrokes, and typing abandons the reading.
    reader = new TDocumentReader(*mEditor->document(), this);
    connect(typingPause, &QTimer::timeout, this, [this] {
        reader->read([this](QString rawText) { startRun(TRunPurpose::WhileTyping, std::move(rawText)); });
    });
    connect(mEditor, &QPlainTextEdit::textChanged, this, [this] {
        ++textEdition;
        reader->abandon();
        if (mnuLiveResults->isChecked())
            typingPause->start();
        showResultsFreshness();
    });
    connect(mnuLiveResults, &QAction::toggled, this, [this](bool on) {
        reader->abandon();
        if (on)
            typingPause->start();
        else
            typingPause->stop();
        showResultsFreshness();
    });

    stopRun = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    stopRun->setEnabled(false);
    connect(stopRun, &QShortcut::activated, this, [this] { engine->cancel(); });
}

bool TfMain::running() const
{
    return engine->busy();
}

// Run: translate, then evaluate; the messages, or the table and a closing line
void TfMain::mnuStartClick(QObject*)
{
    typingPause->stop();
    reader->abandon();
    startRun(TRunPurpose::Command, mEditor->document()->toRawText());
    if (engine->waitUntilIdle(RunMoment)) {
        showRunOutcome();
    } else if (!busyCursor) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor = true;
    }
}

void TfMain::startRun(TRunPurpose purpose, QString rawText)
{
    engine->start({std::move(rawText), decimalSeparator, textEdition, purpose});
    stopRun->setEnabled(true);
}

// The text a run was reading is gone: whatever it would show is stale.
void TfMain::forgetRun()
{
    typingPause->stop();
    reader->abandon();
    engine->discard();
    runEnded();
}

void TfMain::runEnded()
{
    if (engine->busy())
        return;
    stopRun->setEnabled(false);
    if (busyCursor) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor = false;
    }
}

// What a run found, shown as the Run command shows it; a run while typing
// opens no box and puts what the box would say in the log.
void TfMain::showRunOutcome()
{
    std::optional<TRunOutcome> outcome = engine->takeOutcome();
    runEnded();
    if (!outcome)
        return;
    const bool command = outcome->purpose == TRunPurpose::Command;
    using TKind = TRunOutcome::TKind;
    switch (outcome->kind) {
    case TKind::TranslationFailed:
        showLog(std::move(outcome->messages), outcome->rawText);
        if (outcome->textEdition != textEdition)
            clearErrorMarks(); // the characters they name have moved since
        break;
    case TKind::EvaluationFailed:
        showLog(TLogLines({LemmPars::EvaluationFailedLine}));
        if (command)
            dialogs->message(this, QStringLiteral("Ошибка вычислений"), QStringLiteral("Ошибка!"), QMessageBox::Critical);
        break;
    case TKind::Succeeded:
        lastRun = outcome->rows;
        lastRunEdition = outcome->textEdition;
        lastRunBuiltIns = outcome->builtIns;
        lastRunIndex.clear();
        resultsModel->showRows(outcome->rows);
        showLog(TLogLines({LemmPars::AnalysisSucceededLine}));
        break;
    case TKind::EngineFailure:
        showLog(command ? TLogLines() : TLogLines({outcome->failure}));
        if (command)
            dialogs->message(this, FromEngineText(outcome->failure), ApplicationTitle(), QMessageBox::Critical);
        break;
    case TKind::OutOfMemory:
        showLog(command ? TLogLines() : TLogLines({OutOfMemoryLine}));
        if (command)
            dialogs->message(this, QStringLiteral("Недостаточно памяти для этой команды."), ApplicationTitle(),
                             QMessageBox::Critical);
        break;
    case TKind::Cancelled:
        logModel->appendLine(CancelledLine);
        break;
    }
    showResultsFreshness();
}

// Whether the text has changed since the last successful run, whose values
// the table and the tooltips show.
bool TfMain::resultsOutdated() const
{
    return lastRun && lastRunEdition != textEdition;
}

// The table dims while its values are of an older text; while typing with
// results on, only once the run of the new text has failed, so that it does
// not flicker at every keystroke.
void TfMain::showResultsFreshness()
{
    const bool runComing = mnuLiveResults->isChecked() && (typingPause->isActive() || reader->reading() || engine->busy());
    QPalette cells = sgResults->palette();
    cells.setColor(QPalette::Text, resultsOutdated() && !runComing ? OutdatedValuesColour : Qt::black);
    sgResults->setPalette(cells);
}
