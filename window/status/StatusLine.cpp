#include "window/status/StatusLine.h"

#include <QStatusBar>

#include <utility>

#include "window/editor/WorksheetEditor.h"
#include "window/run/Runner.h"
#include "window/status/StatusText.h"
#include "window/status/StatusTexts.h"

// The run's state takes the bar's free room, its text against the caret's place.
TStatusLine::TStatusLine(QStatusBar* bar, TWorksheetEditor* editor, TRunner* runner) : QObject(bar), editor(editor)
{
    runState = new TStatusText(Qt::AlignRight);
    runState->setObjectName(QStringLiteral("runState"));
    runState->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(runState, 1);
    caretPlace = new TStatusText(Qt::AlignLeft);
    caretPlace->setObjectName(QStringLiteral("caretPlace"));
    bar->addPermanentWidget(caretPlace);

    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &TStatusLine::showCaretSoon);
    connect(editor->document(), &QTextDocument::contentsChanged, this, &TStatusLine::showCaretSoon);
    connect(runner, &TRunner::started, this, [this] { runState->setForms(RunningTexts()); });
    connect(runner, &TRunner::finished, this, [this, runner](const TRunOutcome& outcome) {
        runState->setForms(RunEndTexts(outcome.kind, runner->lastRunTime()));
    });
    connect(runner, &TRunner::forgotten, this, [this] { runState->setForms({}); });
    showCaret();
}

// A keystroke moves the caret and changes the text: one showing for both,
// and for a burst of moves.
void TStatusLine::showCaretSoon()
{
    if (std::exchange(caretDue, true))
        return;
    QMetaObject::invokeMethod(this, &TStatusLine::showCaret, Qt::QueuedConnection);
}

void TStatusLine::showCaret()
{
    caretDue = false;
    caretPlace->setForms(CaretTexts(editor->caretPlace()));
}
