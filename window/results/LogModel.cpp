/*
 * Serves the log row by row: a line is cut from the shared buffer and converted only when it is
 * asked for, and changes are announced to the views before and after they are made.
 */
#include "window/results/LogModel.h"

#include "window/EngineStrings.h"

void TLogModel::replaceLines(TLogLines replacement)
{
    beginResetModel();
    lines = std::move(replacement);
    endResetModel();
}

void TLogModel::appendLine(const std::string& line)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    lines.append(line);
    endInsertRows();
}

LemmPars::TSpan TLogModel::lineSpan(int row) const
{
    return row >= 0 && row < rowCount() ? lines.spans[static_cast<std::size_t>(row)] : LemmPars::TSpan{};
}

QString TLogModel::line(int row) const
{
    const auto at = static_cast<std::size_t>(row);
    // A line starts where the one before it ends: with ends 2 and 3, row 1 is one character from
    // offset 2. Unlike lineSpan, this needs a `row` in range.
    const std::size_t start = at == 0 ? 0 : lines.lineEnds[at - 1];
    return FromEngineText(std::string_view(lines.text).substr(start, lines.lineEnds[at] - start));
}

int TLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines.size());
}

// A line shows whole in its tooltip too, for a log narrower than its lines.
QVariant TLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return line(index.row());
}
