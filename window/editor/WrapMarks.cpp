#include "window/editor/WrapMarks.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

// The underline colour of the first extra selection of `editor` over any
// character from `from` to `to`, or nothing.
std::optional<QColor> UnderlineOver(const QPlainTextEdit& editor, int from, int to)
{
    for (const QTextEdit::ExtraSelection& selection : editor.extraSelections())
        if (selection.cursor.selectionStart() < to && selection.cursor.selectionEnd() > from)
            return selection.format.underlineColor();
    return std::nullopt;
}

} // namespace

// The lines in view that wrap: their trailing blanks, when marked, get a
// band one character wide at the line's right edge, or from the first blank
// on where more of it is in view. Only the rows in view are looked at: a
// long line has tens of thousands.
void TWrapMarks::paintEvent(QPaintEvent* event)
{
    if (editor->extraSelections().isEmpty())
        return;
    QPainter painter(this);
    const QTextDocument& document = *editor->document();
    const int bandWidth = editor->fontMetrics().averageCharWidth();
    const QRect view = rect();
    const int first = editor->cursorForPosition(event->rect().topLeft()).position();
    const int last = editor->cursorForPosition(event->rect().bottomRight()).position();
    for (QTextBlock block = document.findBlock(first); block.isValid() && block.position() <= last; block = block.next()) {
        const QTextLayout& layout = *block.layout();
        const int firstRow = layout.lineForTextPosition(std::max(first - block.position(), 0)).lineNumber();
        const int lastRow = layout.lineForTextPosition(std::min(last - block.position(), block.length() - 1)).lineNumber();
        // A block's last line ends at a line break, not at a wrap.
        for (int number = std::max(firstRow, 0); number <= lastRow && number + 1 < layout.lineCount(); ++number) {
            const QTextLine line = layout.lineAt(number);
            const int end = block.position() + line.textStart() + line.textLength();
            int blanks = end;
            while (blanks > block.position() + line.textStart() && document.characterAt(blanks - 1).isSpace())
                --blanks;
            const std::optional<QColor> colour = blanks < end ? UnderlineOver(*editor, blanks, end) : std::nullopt;
            if (!colour)
                continue;
            // The caret before the first blank stands on this line.
            QTextCursor caret(block);
            caret.setPosition(blanks);
            const QRect place = editor->cursorRect(caret);
            QColor fill = *colour;
            fill.setAlpha(0x70);
            painter.fillRect(QRect(QPoint(std::min(place.left(), view.right() + 1 - bandWidth), place.top()),
                                   QPoint(view.right(), place.bottom())),
                             fill);
        }
    }
}
