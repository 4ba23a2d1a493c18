#include "window/editor/WorksheetEditor.h"

#include <QDropEvent>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QShortcut>

#include "window/editor/EngineText.h"
#include "window/editor/LineNumberGutter.h"
#include "window/editor/LineValues.h"
#include "window/editor/LongLineLayout.h"
#include "window/editor/WorksheetHighlighter.h"
#include "window/editor/WrapMarks.h"
#include "window/FileDrop.h"
#include "window/LatinAccessKeys.h"

TWorksheetEditor::TWorksheetEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("mEditor"));
    TLongLineLayout::install(*this);
    positions = std::make_unique<TEnginePositions>(document());
    setAccessibleName(QStringLiteral("Рабочий лист"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // sized by setZoom
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setMinimumWidth(30);
    highlighter = new TWorksheetHighlighter(this);
    new TWrapMarks(this);
    lineValues = std::make_unique<TLineValues>(this);
    connect(this, &QPlainTextEdit::textChanged, this, &TWorksheetEditor::noteTextChange);
    // Scrolling, resizing and new layout all repaint: the underlines follow the view.
    connect(this, &QPlainTextEdit::updateRequest, this, &TWorksheetEditor::underlineMarksInView);
    auto* complete = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space), this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(complete, &QShortcut::activated, this, &TWorksheetEditor::completeName);
    createZoomKeys();
    gutter = std::make_unique<TLineNumberGutter>(this, [this](int width) {
        QMargins margins = viewportMargins();
        margins.setLeft(width);
        setViewportMargins(margins);
    });
}

// The text edit's own destruction still changes its document and repaints:
// none of that may reach this part of the editor, which is gone by then.
TWorksheetEditor::~TWorksheetEditor()
{
    disconnect(this, nullptr, this, nullptr);
    document()->disconnect(this);
}

// The gutter takes the new text's width while the editor is empty: taken
// after, it would lay out every new line a second time.
void TWorksheetEditor::replaceWholeText(const QString& text)
{
    clear();
    gutter->fitLines(int(text.count(u'\n')) + 1);
    setPlainText(text);
}

// The marks name characters of the text as it was: any change drops them.
void TWorksheetEditor::noteTextChange()
{
    ++edition;
    clearErrorMarks();
}

bool TWorksheetEditor::resultsOutdated() const
{
    return lastRun.known() && lastRun.edition() != edition;
}

void TWorksheetEditor::setLastRun(std::shared_ptr<const TResultRows> rows, TResultRows builtIns, quint64 runEdition,
                                  std::shared_ptr<const TAssignedValues> assigned)
{
    if (assigned && runEdition == edition)
        lineValues->setValues(std::move(assigned), rows, builtIns);
    else
        lineValues->clear(); // a line typed since the run may have moved the lines the values name
    lastRun.set(std::move(rows), std::move(builtIns), runEdition);
}

void TWorksheetEditor::clearLineValues()
{
    lineValues->clear();
}

QString TWorksheetEditor::lineValuesText(int line) const
{
    return lineValues->textOf(line);
}

qint64 TWorksheetEditor::caretIndex() const
{
    return positions->placeOf(textCursor().selectionStart()).index;
}

TTextPlace TWorksheetEditor::caretPlace() const
{
    return positions->placeOf(textCursor().position());
}

void TWorksheetEditor::putCaretAt(qint64 index)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(CursorPositionOf(document()->toRawText(), index));
    setTextCursor(cursor);
}

void TWorksheetEditor::selectSpan(LemmPars::TSpan span)
{
    const QString rawText = document()->toRawText();
    QTextCursor cursor = textCursor();
    if (span.First == span.Last) {
        cursor.setPosition(CursorPositionOf(rawText, span.Last));
    } else {
        cursor.setPosition(CursorPositionOf(rawText, span.First - 1));
        cursor.setPosition(CursorPositionOf(rawText, span.Last), QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
    setFocus();
}

// An Alt key that no shortcut took types nothing: it goes on to the window,
// which opens the menu whose access key lies on its key.
void TWorksheetEditor::keyPressEvent(QKeyEvent* event)
{
    if (IsUnclaimedAltKey(*event)) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A double-click on a number selects it whole, as the engine reads it.
void TWorksheetEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selectNumberAt(event->position().toPoint()))
        return;
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

// Ctrl+wheel zooms; the text edit's own zoom would change the font alone.
void TWorksheetEditor::wheelEvent(QWheelEvent* event)
{
    if (!zoomByWheel(*event))
        QPlainTextEdit::wheelEvent(event);
}

// The lines about to be painted are coloured first, whatever asked for the
// paint (a window uncovered or grown shows lines no updateRequest named).
void TWorksheetEditor::paintEvent(QPaintEvent* event)
{
    if (highlighter)
        highlighter->colourView();
    QPlainTextEdit::paintEvent(event);
}

// A new palette or font gives the tokens their colours anew.
void TWorksheetEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (highlighter && (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange))
        highlighter->restyle();
}

bool TWorksheetEditor::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        showTooltip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

// A file dragged onto the editor is the window's to open once the drag has
// ended; text dragged in the editor is the editor's to move.
void TWorksheetEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (!takeFileDrop(event))
        QPlainTextEdit::dragEnterEvent(event);
}

void TWorksheetEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (!takeFileDrop(event))
        QPlainTextEdit::dragMoveEvent(event);
}

void TWorksheetEditor::dropEvent(QDropEvent* event)
{
    if (!takeFileDrop(event))
        QPlainTextEdit::dropEvent(event);
}

bool TWorksheetEditor::takeFileDrop(QDropEvent* event)
{
    std::optional<QString> dropped;
    if (!TakeFileDrop(*event, dropped))
        return false;
    if (dropped)
        emit fileDropped(*dropped);
    return true;
}

// Ctrl+wheel over a zoom follower zooms as over the editor.
bool TWorksheetEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && zoomByWheel(*static_cast<QWheelEvent*>(event)))
        return true;
    return QPlainTextEdit::eventFilter(watched, event);
}
