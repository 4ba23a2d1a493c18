#include "window/run/Runner.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QTimer>

#include "window/editor/WorksheetEditor.h"
#include "window/run/EditorTextReader.h"
#include "window/run/EngineThread.h"

namespace {

// How long the Run command waits for its outcome before it lets the window
// answer again.
constexpr std::chrono::milliseconds RunMoment(200);
// The pause after the last keystroke before a run while typing.
constexpr int TypingPause = 300;

} // namespace

TRunner::TRunner(TWorksheetEditor* editor, QObject* parent) : QObject(parent), editor(editor)
{
    // The engine's thread says when an outcome waits; it is taken on this one.
    engine = std::make_unique<TEngineThread>(
        [this] { QMetaObject::invokeMethod(this, &TRunner::deliverOutcome, Qt::QueuedConnection); });

    typingPause = new QTimer(this);
    typingPause->setSingleShot(true);
    typingPause->setInterval(TypingPause);
    // A huge worksheet is read between keystrokes, and typing abandons the reading.
    reader = new TEditorTextReader(*editor->document(), this);
    connect(typingPause, &QTimer::timeout, this, [this] {
        reader->read([this](QString rawText) { start(TRunPurpose::WhileTyping, std::move(rawText)); });
    });
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        reader->abandon();
        if (whileTyping)
            typingPause->start();
    });

    stopRun = new QShortcut(QKeySequence(Qt::Key_Escape), editor, nullptr, nullptr, Qt::WindowShortcut);
    stopRun->setEnabled(false);
    connect(stopRun, &QShortcut::activated, this, [this] { engine->cancel(); });
}

// The engine's thread stops before the rest goes.
TRunner::~TRunner()
{
    engine.reset();
    if (busyCursor)
        QGuiApplication::restoreOverrideCursor();
}

void TRunner::run()
{
    typingPause->stop();
    reader->abandon();
    start(TRunPurpose::Command, editor->document()->toRawText());
    if (engine->waitUntilIdle(RunMoment)) {
        deliverOutcome();
    } else if (!busyCursor) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor = true;
    }
}

void TRunner::setRunWhileTyping(bool on)
{
    whileTyping = on;
    reader->abandon();
    typingPause->stop();
}

void TRunner::runAfterPause()
{
    typingPause->start();
}

void TRunner::forget()
{
    typingPause->stop();
    reader->abandon();
    engine->discard();
    runEnded();
    emit forgotten();
}

bool TRunner::running() const
{
    return engine->busy();
}

bool TRunner::runComing() const
{
    return whileTyping && (typingPause->isActive() || reader->reading() || engine->busy());
}

void TRunner::start(TRunPurpose purpose, QString rawText)
{
    engine->start({std::move(rawText), decimalSeparator, editor->textEdition(), purpose, recordValues});
    runClock.start();
    stopRun->setEnabled(true);
    emit started();
}

// The outcome, once: the Run command's moment and the engine's notice may
// both come for it.
void TRunner::deliverOutcome()
{
    std::optional<TRunOutcome> outcome = engine->takeOutcome();
    runEnded();
    if (!outcome)
        return;
    runTime = std::chrono::nanoseconds(runClock.nsecsElapsed());
    emit finished(*outcome);
}

void TRunner::runEnded()
{
    if (engine->busy())
        return;
    stopRun->setEnabled(false);
    if (busyCursor) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor = false;
    }
}
