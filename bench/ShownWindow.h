// The window as the window's benchmarks drive it: shown offscreen at a fixed
// size, its view painted as a user would see it, its idle-time colouring run
// to its end, keys typed into its editor and runs awaited.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>

#include "bench/SilentDialogs.h"
#include "window/editor/WorksheetHighlighter.h"
#include "window/frmMain.h"

// The window at 800x600, its editor with or without the colouring the window gives it.
struct TShownWindow {
    TfMain window;
    QPlainTextEdit* editor = window.mEditor;
    TWorksheetHighlighter* highlighter = editor->findChild<TWorksheetHighlighter*>();

    explicit TShownWindow(bool coloured, std::unique_ptr<TDialogs> dialogs = std::make_unique<SilentDialogs>(),
                          TStartup startup = {})
        : window(std::move(dialogs), std::move(startup))
    {
        if (!coloured) {
            delete highlighter;
            highlighter = nullptr;
        }
        window.resize(800, 600);
        window.show();
        QCoreApplication::processEvents();
    }
    // The view painted, with what the paint queued handled.
    void repaint()
    {
        editor->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    // Runs the idle-time colouring to its end; adds its time and its longest step.
    void settle(double& totalMs, double& longestStepMs)
    {
        if (!highlighter)
            return;
        QElapsedTimer total;
        total.start();
        while (!highlighter->settled()) {
            QElapsedTimer step;
            step.start();
            QCoreApplication::processEvents();
            longestStepMs = std::max(longestStepMs, step.nsecsElapsed() / 1e6);
        }
        totalMs += total.nsecsElapsed() / 1e6;
    }
    void settle()
    {
        double totalMs = 0;
        double longestStepMs = 0;
        settle(totalMs, longestStepMs);
    }
};

// One key press sent to `editor`, as the keyboard would.
inline void Type(QPlainTextEdit* editor, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(editor, &press);
}

// Lets the window work until its run has been shown.
inline void AwaitOutcome(const TfMain& window)
{
    while (window.running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
