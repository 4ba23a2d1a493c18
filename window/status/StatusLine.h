// The window's status bar: the caret's line, column and index over the
// engine's text (the number a message's position and Go to position give),
// and beside it what the runs are doing and how long the last one took.
#pragma once

#include <QObject>

class QStatusBar;
class TRunner;
class TStatusText;
class TWorksheetEditor;

class TStatusLine : public QObject {
    Q_OBJECT
public:
    // Fills `bar`, following `editor`'s caret and `runner`'s runs; a child of `bar`.
    TStatusLine(QStatusBar* bar, TWorksheetEditor* editor, TRunner* runner);

private:
    void showCaretSoon();
    void showCaret();

    TWorksheetEditor* editor;
    TStatusText* caretPlace;  // never cut
    TStatusText* runState;    // gives way first in a narrow window
    bool caretDue = false;    // the caret's place is to be shown once the event loop turns
};
