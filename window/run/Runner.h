// Runs of the engine over the worksheet editor's text, on the engine's own
// thread: the Run command, and runs while typing once typing pauses. A Run
// that ends within a moment shows its outcome at once, as if the window had
// waited; a longer one leaves the window answering, with a busy cursor,
// until it ends or Esc stops it.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <memory>

#include "window/run/EngineRun.h"

class QShortcut;
class QTimer;
class TEditorTextReader;
class TEngineThread;
class TWorksheetEditor;

class TRunner : public QObject {
    Q_OBJECT
public:
    // Runs `editor`'s text; Esc stops a run anywhere in the editor's window.
    explicit TRunner(TWorksheetEditor* editor, QObject* parent = nullptr);
    ~TRunner() override;

    // The Run command: when the run ends within a moment, `finished` comes
    // before this returns.
    void run();
    // Whether the worksheet runs whenever typing pauses.
    void setRunWhileTyping(bool on);
    // Runs the worksheet once the typing pause has passed, as after a keystroke.
    void runAfterPause();
    // The text a run was reading is gone: whatever it would show is stale.
    void forget();
    // The decimal separator the next runs read numbers with.
    void setDecimalSeparator(char separator) { decimalSeparator = separator; }
    // Whether the next runs' outcomes bring the values each assignment stored.
    void setRecordValues(bool on) { recordValues = on; }
    // Whether a run is in progress, or its outcome is yet to be shown.
    bool running() const;
    // Whether a run while typing is on its way: the pause is passing, the
    // text is being read, or a run is in progress.
    bool runComing() const;
    // How long the run whose outcome came last took, from its start to its outcome.
    std::chrono::nanoseconds lastRunTime() const { return runTime; }

signals:
    // A run has been handed to the engine's thread; one it replaces shows nothing.
    void started();
    // What a run found, given on the window's thread.
    void finished(const TRunOutcome& outcome);
    // The run in progress and every outcome to come are forgotten.
    void forgotten();

private:
    void start(TRunPurpose purpose, QString rawText);
    void deliverOutcome();
    void runEnded();

    TWorksheetEditor* editor;
    std::unique_ptr<TEngineThread> engine;
    QTimer* typingPause;       // runs the worksheet when it expires
    TEditorTextReader* reader; // reads the worksheet for a run while typing
    QShortcut* stopRun;        // Esc, while a run is in progress
    bool whileTyping = false;  // runs while typing are on
    bool busyCursor = false;   // the busy cursor is shown for a Run in progress
    char decimalSeparator = '.';
    bool recordValues = false; // runs bring the values their assignments stored
    QElapsedTimer runClock;          // since the last run started
    std::chrono::nanoseconds runTime{}; // of the run whose outcome came last
};
