#include "window/editor/ErrorMarks.h"

#include <QTextCursor>

#include <algorithm>

#include "window/editor/EngineText.h"

namespace {

// One end of a mark as an engine index: the start or the end of mark `mark`.
struct TMarkEnd {
    qint64 index;
    std::size_t mark;
    bool isEnd;
};

} // namespace

// The spans' ends are turned into cursor positions in one walk over the
// text, in ascending order.
void TErrorMarks::show(const std::vector<LemmPars::TSpan>& spans, const QString& rawText)
{
    marks.clear();
    marks.reserve(spans.size());
    for (std::size_t row = 0; row < spans.size(); ++row)
        if (spans[row].First > 0)
            marks.push_back({0, 0, static_cast<int>(row)});
    std::vector<TMarkEnd> ends;
    ends.reserve(2 * marks.size());
    for (std::size_t mark = 0; mark < marks.size(); ++mark) {
        const LemmPars::TSpan& span = spans[static_cast<std::size_t>(marks[mark].row)];
        ends.push_back({span.First - 1, mark, false});
        ends.push_back({span.Last, mark, true});
    }
    // The engine lists its messages in text order, so the ends mostly come in
    // order already; only marks that overlap or go back need sorting.
    const auto byIndex = [](const TMarkEnd& a, const TMarkEnd& b) { return a.index < b.index; };
    if (!std::is_sorted(ends.begin(), ends.end(), byIndex))
        std::sort(ends.begin(), ends.end(), byIndex);
    TCursorWalk walk(rawText);
    for (const TMarkEnd& end : ends)
        (end.isEnd ? marks[end.mark].end : marks[end.mark].start) = walk.positionOf(end.index);
    // Past the end of the text there is nothing to mark.
    std::erase_if(marks, [](const TErrorMark& mark) { return mark.start >= mark.end; });
    const auto byStart = [](const TErrorMark& a, const TErrorMark& b) { return a.start < b.start; };
    if (!std::is_sorted(marks.begin(), marks.end(), byStart))
        std::stable_sort(marks.begin(), marks.end(), byStart);
    reach.resize(marks.size());
    int furthest = 0;
    for (std::size_t at = 0; at < marks.size(); ++at)
        reach[at] = furthest = std::max(furthest, marks[at].end);
}

void TErrorMarks::clear()
{
    marks.clear();
    reach.clear();
}

// Every mark before it ends at or before `position`.
std::size_t TErrorMarks::firstReaching(int position) const
{
    return static_cast<std::size_t>(std::upper_bound(reach.begin(), reach.end(), position) - reach.begin());
}

std::vector<int> TErrorMarks::rowsAt(int position) const
{
    std::vector<int> rows;
    for (std::size_t at = firstReaching(position); at < marks.size() && marks[at].start <= position; ++at)
        if (position < marks[at].end)
            rows.push_back(marks[at].row);
    return rows;
}

// Touching marks are joined before any cursor is placed: each move of a
// cursor measures its place on its line, which on a long line costs.
QList<QTextEdit::ExtraSelection> TErrorMarks::underlines(QTextDocument& document, int from, int to,
                                                         const QTextCharFormat& format) const
{
    QList<QTextEdit::ExtraSelection> selections;
    const auto underline = [&](int start, int end) {
        QTextCursor cursor(&document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        selections.append({cursor, format});
    };
    int start = -1;
    int end = -1;
    for (std::size_t at = firstReaching(from); at < marks.size() && marks[at].start < to; ++at) {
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
    return selections;
}
