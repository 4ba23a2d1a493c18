// Aids beyond the commands: a log line leads to the characters it names, the
// editor marks every error of a failed translation, and the table's cells and
// the log's lines copy as text.
#include "frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <map>

#include "EditorText.h"
#include "LogModel.h"
#include "PaletteShade.h"
#include "ResultsView.h"
#include "WrapMarks.h"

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

void TfMain::createAids()
{
    mEditor->setAccessibleName(QStringLiteral("Рабочий лист"));
    sgResults->setAccessibleName(QStringLiteral("Таблица переменных"));
    listErrors->setAccessibleName(QStringLiteral("Журнал сообщений"));
    MainMenu->setAccessibleName(QStringLiteral("Главное меню"));

    listErrors->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Enter activates a line; a double-click does too, whatever the style says about clicks.
    const auto goToLine = [this](const QModelIndex& index) { goToLogLine(index.row()); };
    connect(listErrors, &QListView::activated, this, goToLine);
    connect(listErrors, &QListView::doubleClicked, this, goToLine);
    connect(mEditor, &QPlainTextEdit::textChanged, this, &TfMain::clearErrorMarks);
    // Scrolling, resizing and new layout all repaint: the underlines follow the view.
    connect(mEditor, &QPlainTextEdit::updateRequest, this, &TfMain::underlineMarksInView);
    new TWrapMarks(mEditor);

    auto* copyCells = new QShortcut(QKeySequence::Copy, sgResults, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyCells, &QShortcut::activated, this, &TfMain::copyTableCells);
    auto* copyLines = new QShortcut(QKeySequence::Copy, listErrors, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyLines, &QShortcut::activated, this, &TfMain::copyLogLines);
}

// The one owner of the log: its lines, what each names, and the editor's
// marks, all from the same lines. `rawText` is the editor's text the spans
// count in; lines that name characters come with it.
void TfMain::showLog(TLogLines lines, const QString& rawText)
{
    logModel->replaceLines(std::move(lines));
    markErrors(rawText);
}

// The caret just after the one character a line names, or its characters selected.
void TfMain::goToLogLine(int row)
{
    const LemmPars::TSpan span = logModel->lineSpan(row);
    if (span.First <= 0)
        return;
    const QString rawText = mEditor->document()->toRawText();
    QTextCursor cursor = mEditor->textCursor();
    if (span.First == span.Last) {
        cursor.setPosition(CursorPositionOf(rawText, span.Last));
    } else {
        cursor.setPosition(CursorPositionOf(rawText, span.First - 1));
        cursor.setPosition(CursorPositionOf(rawText, span.Last), QTextCursor::KeepAnchor);
    }
    mEditor->setTextCursor(cursor);
    mEditor->setFocus();
}

// Every character a log line names, marked. The spans' ends are turned into
// cursor positions in one walk over the text, in ascending order.
void TfMain::markErrors(const QString& rawText)
{
    const std::vector<LemmPars::TSpan>& spans = logModel->spans();
    marks.clear();
    marks.reserve(spans.size());
    for (std::size_t row = 0; row < spans.size(); ++row)
        if (spans[row].First > 0)
            marks.push_back({spans[row].First - 1, spans[row].Last, static_cast<int>(row)}); // engine indexes, for now
    // The engine lists its messages in text order, so the ends mostly come
    // in order already; only marks that overlap or go back need sorting.
    std::vector<int*> ends;
    ends.reserve(2 * marks.size());
    for (TErrorMark& mark : marks) {
        ends.push_back(&mark.start);
        ends.push_back(&mark.end);
    }
    const auto byIndex = [](const int* a, const int* b) { return *a < *b; };
    if (!std::is_sorted(ends.begin(), ends.end(), byIndex))
        std::sort(ends.begin(), ends.end(), byIndex);
    TCursorWalk walk(rawText);
    for (int* end : ends)
        *end = walk.positionOf(*end);
    // Past the end of the text there is nothing to mark.
    std::erase_if(marks, [](const TErrorMark& mark) { return mark.start >= mark.end; });
    const auto byStart = [](const TErrorMark& a, const TErrorMark& b) { return a.start < b.start; };
    if (!std::is_sorted(marks.begin(), marks.end(), byStart))
        std::stable_sort(marks.begin(), marks.end(), byStart);
    marksReach.resize(marks.size());
    int reach = 0;
    for (std::size_t at = 0; at < marks.size(); ++at)
        marksReach[at] = reach = std::max(reach, marks[at].end);
    underlinedSpan = {-1, -1};
    mEditor->setExtraSelections({});
    underlineMarksInView();
}

// The first mark that ends after `position`; every mark before it ends at or before it.
std::size_t TfMain::firstMarkReaching(int position) const
{
    return static_cast<std::size_t>(std::upper_bound(marksReach.begin(), marksReach.end(), position) - marksReach.begin());
}

// Wavy underlines under the marks in view, touching marks as one: the editor
// handles a few hundred underlines at once, not a hundred thousand. They
// are joined before any cursor is placed: each move of a cursor measures
// its place on its line, and a line of neutral characters such as '#' is
// read whole for its direction each time.
void TfMain::underlineMarksInView()
{
    if (marks.empty())
        return;
    const QRect view = mEditor->viewport()->rect();
    const int from = mEditor->cursorForPosition(view.topLeft()).position();
    const int to = mEditor->cursorForPosition(view.bottomRight()).position() + 1;
    if (std::pair(from, to) == underlinedSpan)
        return;
    underlinedSpan = {from, to};
    QTextCharFormat wavy;
    wavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wavy.setUnderlineColor(ErrorColour(mEditor->palette()));
    QList<QTextEdit::ExtraSelection> underlines;
    const auto underline = [&](int start, int end) {
        QTextCursor cursor(mEditor->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        underlines.append({cursor, wavy});
    };
    int start = -1;
    int end = -1;
    for (std::size_t at = firstMarkReaching(from); at < marks.size() && marks[at].start < to; ++at) {
        if (start >= 0 && marks[at].start <= end) {
            end = std::max(end, marks[at].end);
            continue;
        }
        if (start >= 0)
            underline(start, end);
        start = marks[at].start;
        end = marks[at].end;
    }
    if (start >= 0)
        underline(start, end);
    mEditor->setExtraSelections(underlines);
}

void TfMain::clearErrorMarks()
{
    if (marks.empty())
        return;
    marks.clear();
    marksReach.clear();
    mEditor->setExtraSelections({});
}

// A tooltip over a marked character shows its message, and over a name or
// a function what the editor knows of it.
void TfMain::showEditorTooltip(const QHelpEvent& help)
{
    const int position = CharacterAt(*mEditor, help.pos());
    QStringList messages;
    for (std::size_t at = firstMarkReaching(position); at < marks.size() && marks[at].start <= position; ++at)
        if (position < marks[at].end)
            messages.append(logModel->line(marks[at].row));
    if (position >= 0)
        if (const QString explanation = explainWordAt(position); !explanation.isEmpty())
            messages.append(explanation);
    if (messages.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), messages.join(u'\n'), mEditor->viewport());
}

// The selected cells as lines of tab-separated text, in table order; with
// none selected the clipboard keeps what it holds.
void TfMain::copyTableCells()
{
    std::map<int, std::map<int, QString>> rows;
    for (const QModelIndex& index : sgResults->selectionModel()->selectedIndexes())
        rows[index.row()][index.column()] = index.data().toString();
    QString text;
    for (const auto& [row, cells] : rows) {
        QStringList line;
        for (const auto& [column, cell] : cells)
            line.append(cell);
        text += line.join(u'\t') + u'\n';
    }
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// The selected lines in log order; with none selected the clipboard keeps what it holds.
void TfMain::copyLogLines()
{
    QModelIndexList selected = listErrors->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& index : selected)
        text += logModel->line(index.row()) + u'\n';
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}
