#include "LogModel.h"

#include "EngineStrings.h"

void TLogModel::replaceLines(std::vector<std::string> replacement, std::vector<LemmPars::TSpan> spans)
{
    beginResetModel();
    lines = std::move(replacement);
    lineSpans = std::move(spans);
    lineSpans.resize(lines.size());
    endResetModel();
}

LemmPars::TSpan TLogModel::span(int row) const
{
    return row >= 0 && row < rowCount() ? lineSpans[static_cast<std::size_t>(row)] : LemmPars::TSpan{};
}

QString TLogModel::line(int row) const
{
    return FromEngineText(lines[static_cast<std::size_t>(row)]);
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
