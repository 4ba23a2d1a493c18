/*
 * Stores the log as one joined byte string with the end offset of each line, and decodes a row
 * when it is asked for. Both writers extend the text, the ends and the spans together, between the
 * model's begin and end calls, because a row number indexes both lists.
 */
#include "LogModel.h"

#include "EngineStrings.h"

#include <algorithm>

// One buffer for all lines: a hundred thousand messages are one copy, not
// as many strings.
void TLogModel::replaceLines(const std::vector<std::string>& lines, const std::vector<LemmPars::TSpan>& spans)
{
    beginResetModel();
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size();
    text.clear();
    text.reserve(size);
    lineEnds.clear();
    lineEnds.reserve(lines.size());
    // Lines "ab", "" and "cde" give the ends 2, 2 and 5; row 1 then runs from 2 to 2 and is empty.
    for (const std::string& line : lines)
        lineEnds.push_back((text += line).size());
    // Surplus spans are cut off here, and the resize fills in missing ones, leaving exactly one
    // per line.
    lineSpans.assign(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(std::min(spans.size(), lines.size())));
    lineSpans.resize(lines.size());
    endResetModel();
}

void TLogModel::appendLine(const std::string& line)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    lineEnds.push_back((text += line).size());
    lineSpans.emplace_back();
    endInsertRows();
}

LemmPars::TSpan TLogModel::lineSpan(int row) const
{
    return row >= 0 && row < rowCount() ? lineSpans[static_cast<std::size_t>(row)] : LemmPars::TSpan{};
}

QString TLogModel::line(int row) const
{
    // Unlike lineSpan(), this does not check `row`, which must lie between 0 and rowCount() - 1.
    const auto at = static_cast<std::size_t>(row);
    const std::size_t start = at == 0 ? 0 : lineEnds[at - 1];
    return FromEngineText(std::string_view(text).substr(start, lineEnds[at] - start));
}

int TLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lineEnds.size());
}

// A line shows whole in its tooltip too, for a log narrower than its lines.
QVariant TLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return line(index.row());
}
