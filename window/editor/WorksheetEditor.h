// The worksheet editor: the text the user types, coloured as the engine
// reads it, with line numbers at its left, the values of the last
// successful run at the lines' ends, the marks of a failed run's errors,
// tooltips over marks, names and functions, completion of names, a
// double-click that selects a number whole, and zoom. Everything that
// happens in the editor is handled here, through its own events; the window
// routes runs and files to it.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/LemmPars.h"
#include "window/editor/EnginePositions.h"
#include "window/editor/ErrorMarks.h"
#include "window/editor/LastRun.h"
#include "window/editor/WorksheetTokens.h"

class QAbstractScrollArea;
class QHelpEvent;
class TLineNumberGutter;
class TLineValues;
class TLogModel;
class TWorksheetHighlighter;

class TWorksheetEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TWorksheetEditor(QWidget* parent = nullptr);
    ~TWorksheetEditor() override;

    // Marks the characters `log`'s lines name, counted in `rawText` (the
    // editor's text the run read); any change of the text clears them.
    void showErrorMarks(const TLogModel& log, const QString& rawText);
    void clearErrorMarks();
    // Every mark, by start; those in view are underlined.
    const std::vector<TErrorMark>& errorMarks() const { return marks.all(); }

    // The whole text replaced, as by setPlainText, with its lines laid out once.
    void replaceWholeText(const QString& text);

    // Counts the text's changes: which state of the text a run read.
    quint64 textEdition() const { return edition; }
    // The last successful run: its rows and PI and E, from the text in state
    // `runEdition`, and the values its assignments stored (null when not
    // asked for), shown at the lines' ends while that is the text's state.
    void setLastRun(std::shared_ptr<const TResultRows> rows, TResultRows builtIns, quint64 runEdition,
                    std::shared_ptr<const TAssignedValues> assigned = {});
    // No values at the lines' ends until the next successful run brings some.
    void clearLineValues();
    // What line `line` (0-based) shows at its end: empty when nothing.
    QString lineValuesText(int line) const;
    // Whether the text has changed since the last successful run.
    bool resultsOutdated() const;
    // Whether a run has succeeded and the text has not changed since.
    bool resultsCurrent() const { return lastRun.known() && !resultsOutdated(); }

    // The caret's 0-based index over the engine's text (a line break counts two).
    qint64 caretIndex() const;
    // The caret's line, column and index; with a selection, of its moving end.
    TTextPlace caretPlace() const;
    void putCaretAt(qint64 index);
    // The caret just after the one character `span` names, or its characters
    // selected; the editor takes the focus.
    void selectSpan(LemmPars::TSpan span);

    // The font size in points beyond the editor's own.
    int zoomSteps() const { return zoom; }
    void setZoom(int steps);
    // `follower`'s font is scaled as the editor's, and Ctrl+wheel over it zooms too.
    void addZoomFollower(QAbstractScrollArea* follower);

signals:
    // One local file was dropped on the editor, to be opened.
    void fileDropped(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noteTextChange();
    bool takeFileDrop(QDropEvent* event);

    // Marks and tooltips.
    void underlineMarksInView();
    void showTooltip(const QHelpEvent& help);

    // Names: the word under a point or the caret, its description, completion.
    std::optional<TWorksheetToken> tokenAt(int position) const;
    QString textAt(int start, int length) const;
    QString explainWordAt(int position);
    bool selectNumberAt(const QPoint& point);
    void completeName();
    QStringList completionsOf(const QString& typed, int wordStart, int wordEnd);
    bool nameStandsOutside(const QString& name, int except) const;

    // Zoom.
    void createZoomKeys();
    bool zoomByWheel(const QWheelEvent& wheel);

    QPointer<TWorksheetHighlighter> highlighter; // colours the text; knows its comment states
    // These go before the text edit's own destruction, which changes the document.
    std::unique_ptr<TEnginePositions> positions; // cursor positions as the engine counts them
    std::unique_ptr<TLineNumberGutter> gutter;
    std::unique_ptr<TLineValues> lineValues;     // the values at the lines' ends
    TErrorMarks marks;
    QPointer<const TLogModel> markedLog;          // the log whose lines the marks name
    std::pair<int, int> underlinedSpan{-1, -1};   // the cursor positions whose marks are underlined
    TLastRun lastRun;
    quint64 edition = 0;
    std::vector<QPointer<QAbstractScrollArea>> zoomFollowers;
    int zoom = 0;      // the font size in points beyond the editor's own
    int wheelTurn = 0; // the wheel's turn with Ctrl not yet a whole step
};
