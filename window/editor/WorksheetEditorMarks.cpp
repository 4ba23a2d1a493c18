// The editor's error marks: wavy underlines under the marks in view, and the
// tooltip that shows a marked character's messages and what the editor knows
// of the word under the mouse.
#include "window/editor/WorksheetEditor.h"

#include <QHelpEvent>
#include <QTextBlock>
#include <QToolTip>

#include "window/editor/PaletteShade.h"
#include "window/results/LogModel.h"

namespace {

// Wavy underlines in a red that reads on light and on dark bases alike.
QColor ErrorColour(const QPalette& palette)
{
    return HasDarkBase(palette) ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xC0, 0x00, 0x00);
}

// The cursor position of the character under `point` of the editor's
// viewport, or -1 over none (a margin, the space past a line's end).
int CharacterAt(const QPlainTextEdit& editor, const QPoint& point)
{
    const QTextDocument& document = *editor.document();
    const int gap = editor.cursorForPosition(point).position();
    for (const int candidate : {gap - 1, gap}) {
        if (candidate < 0)
            continue;
        const QTextBlock block = document.findBlock(candidate);
        if (candidate >= block.position() + block.length() - 1)
            continue; // a block's end holds no character
        QTextCursor cursor(block);
        cursor.setPosition(candidate);
        const QRect before = editor.cursorRect(cursor);
        cursor.setPosition(candidate + 1);
        const QRect after = editor.cursorRect(cursor);
        // The last character of a wrapped line has the next line's start after it.
        const int right = after.top() == before.top()
            ? after.left()
            : before.left() + editor.fontMetrics().horizontalAdvance(document.characterAt(candidate));
        if (point.y() >= before.top() && point.y() <= before.bottom() && point.x() >= before.left() && point.x() < right)
            return candidate;
    }
    return -1;
}

} // namespace

void TWorksheetEditor::showErrorMarks(const TLogModel& log, const QString& rawText)
{
    marks.show(log.spans(), rawText);
    markedLog = &log;
    underlinedSpan = {-1, -1};
    setExtraSelections({});
    underlineMarksInView();
}

void TWorksheetEditor::clearErrorMarks()
{
    if (marks.empty())
        return;
    marks.clear();
    setExtraSelections({});
}

// Only the marks in view are underlined: the editor handles a few hundred
// underlines at once, not a hundred thousand.
void TWorksheetEditor::underlineMarksInView()
{
    if (marks.empty())
        return;
    const QRect view = viewport()->rect();
    const int from = cursorForPosition(view.topLeft()).position();
    const int to = cursorForPosition(view.bottomRight()).position() + 1;
    if (std::pair(from, to) == underlinedSpan)
        return;
    underlinedSpan = {from, to};
    QTextCharFormat wavy;
    wavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wavy.setUnderlineColor(ErrorColour(palette()));
    setExtraSelections(marks.underlines(*document(), from, to, wavy));
}

// Over a marked character its messages, and over a name or a function what
// the editor knows of it.
void TWorksheetEditor::showTooltip(const QHelpEvent& help)
{
    const int position = CharacterAt(*this, help.pos());
    QStringList messages;
    if (markedLog)
        for (const int row : marks.rowsAt(position))
            messages.append(markedLog->line(row));
    if (position >= 0)
        if (const QString explanation = explainWordAt(position); !explanation.isEmpty())
            messages.append(explanation);
    if (messages.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), messages.join(u'\n'), viewport());
}
