/*
 * Paints line numbers in a strip beside the editor's viewport and keeps that strip in step with
 * the editor. Signals report changes in line count, scrolling and caret, while an event filter
 * catches font changes and viewport moves. A change of width goes through fitLines, which has the
 * editor make room and then places the gutter there. The gutter shares the viewport's top and
 * height, so a y coordinate means the same in both; painting and clicking rely on this.
 */
#include "window/editor/LineNumberGutter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace {

constexpr int Padding = 3; // on each side of the numbers, in pixels

// `part` of the way from `from` to `to`: muted colours from the editor's
// own pair, readable on a dark palette as on a light one.
QColor Blend(const QColor& from, const QColor& to, double part)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * part,
                            from.greenF() + (to.greenF() - from.greenF()) * part,
                            from.blueF() + (to.blueF() - from.blueF()) * part);
}

int DigitsOf(int number)
{
    int digits = 1;
    // Zero and one-digit numbers count as 1; 100 is divided to 10 and then 1, which gives 3.
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

TLineNumberGutter::TLineNumberGutter(QPlainTextEdit* editor, std::function<void(int)> makeRoom)
    : QWidget(editor), editor(editor), viewport(editor->viewport()), makeRoom(std::move(makeRoom))
{
    setObjectName(QStringLiteral("lineNumbers"));
    connect(editor, &QPlainTextEdit::blockCountChanged, this, &TLineNumberGutter::fitLines);
    connect(editor, &QPlainTextEdit::updateRequest, this, &TLineNumberGutter::followView);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &TLineNumberGutter::followCaret);
    editor->installEventFilter(this);
    viewport->installEventFilter(this);
    caretLine = editor->textCursor().blockNumber();
    // reserved is still 0 and the padding alone takes 6 pixels, so this first call is sure to make
    // room.
    fitWidth();
}

std::vector<TLineNumberGutter::TNumber> TLineNumberGutter::numbersIn(const QRect& area) const
{
    std::vector<TNumber> numbers;
    // Starts from the line under the area's top edge. If that line is wrapped, its first row may
    // lie above the area, giving a top outside it; the number is still listed.
    for (QTextBlock block = editor->cursorForPosition(QPoint(0, area.top())).block(); block.isValid();
         block = block.next()) {
        const QRect firstRow = editor->cursorRect(QTextCursor(block));
        if (firstRow.top() > area.bottom())
            break;
        const int number = block.blockNumber();
        numbers.push_back({number + 1, firstRow.top(), firstRow.height(), number == caretLine});
    }
    return numbers;
}

// The editor's font changes with zoom; its viewport moves as the room at its
// left changes.
bool TLineNumberGutter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor && event->type() == QEvent::FontChange)
        fitWidth();
    else if (watched == viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    // The base class returns false, so the editor and its viewport still handle the event
    // themselves.
    return QWidget::eventFilter(watched, event);
}

void TLineNumberGutter::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPalette& colours = editor->palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    // Only the area asked for is filled and numbered, which keeps the cost of a repaint to the
    // rows in it.
    painter.fillRect(event->rect(), Blend(base, text, 0.06));
    const QColor muted = Blend(text, base, 0.55);
    const QFont font = editor->font();
    const QFont stressed = stressedFont();
    for (const TNumber& number : numbersIn(event->rect())) {
        painter.setFont(number.current ? stressed : font);
        painter.setPen(number.current ? text : muted);
        painter.drawText(QRect(0, number.top, width() - Padding, number.height), Qt::AlignRight | Qt::AlignTop,
                         QString::number(number.line));
    }
}

void TLineNumberGutter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QTextCursor cursor = editor->cursorForPosition(QPoint(0, event->position().toPoint().y()));
    // On a wrapped line the click may land on a later row, whose left edge is in the middle of the
    // line.
    cursor.movePosition(QTextCursor::StartOfBlock);
    editor->setTextCursor(cursor);
    editor->setFocus(Qt::MouseFocusReason);
}

void TLineNumberGutter::fitWidth()
{
    fitLines(editor->document()->blockCount());
}

// As wide as the widest digits of the last line's number, stressed.
void TLineNumberGutter::fitLines(int lineCount)
{
    const QFontMetrics metrics(stressedFont());
    int digitWidth = 0;
    // Digits may differ in width in a proportional font, so the widest is taken. With 120 lines
    // and a widest digit of 8 pixels the gutter is 2 * 3 + 3 * 8 = 30 pixels wide.
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        digitWidth = std::max(digitWidth, metrics.horizontalAdvance(QChar(digit)));
    const int fitting = 2 * Padding + DigitsOf(lineCount) * digitWidth;
    // Most edits keep the number of digits, and stopping here spares the editor a new layout;
    // going from 99 lines to 100 passes.
    if (fitting == reserved)
        return;
    // Set before makeRoom, since moving the viewport can call place() through the event filter,
    // and place() reads it.
    reserved = fitting;
    makeRoom(fitting);
    place();
    update();
}

// In the room at the viewport's left, as tall as the viewport.
void TLineNumberGutter::place()
{
    setGeometry(viewport->x() - reserved, viewport->y(), reserved, viewport->height());
}

// Scrolling moves the numbers with the text; a repaint of some rows repaints their numbers.
void TLineNumberGutter::followView(const QRect& area, int scrolled)
{
    // scroll shifts the pixels already painted and repaints only the strip uncovered.
    if (scrolled != 0)
        scroll(0, scrolled);
    else
        update(0, area.y(), width(), area.height());
}

void TLineNumberGutter::followCaret()
{
    const int line = editor->textCursor().blockNumber();
    if (line == caretLine)
        return;
    caretLine = line;
    // Two numbers change their look, the line left and the line entered, so the whole gutter is
    // repainted.
    update();
}

QFont TLineNumberGutter::stressedFont() const
{
    // Used for measuring as well as painting, so the caret's bold number fits the width reserved.
    QFont font = editor->font();
    font.setBold(true);
    return font;
}
