/*
 * Shows shared, read-only rows as a table of names and values, with the user's edits laid over
 * them in a map keyed by cell. data looks in the map first and converts the engine text only for a
 * cell not found there. New rows drop the edits, since a key holds just a position and would put
 * old text on another variable.
 */
#include "window/results/ResultsModel.h"

#include <array>

#include "window/EngineStrings.h"

namespace {

// Gives the table a row 0 when there are no results.
const std::shared_ptr<const TResultRows> OneEmptyRow = std::make_shared<const TResultRows>(1);

} // namespace

TResultsModel::TResultsModel(QObject* parent) : QAbstractTableModel(parent), rows(OneEmptyRow)
{
}

void TResultsModel::showRows(std::shared_ptr<const TResultRows> replacement)
{
    beginResetModel();
    rows = std::move(replacement);
    editedCells.clear();
    endResetModel();
}

void TResultsModel::clear()
{
    showRows(OneEmptyRow);
}

// Each row's width is the sum of its characters' advances, from one table of
// the code page's 256 characters: a million rows cost no text layout.
int TResultsModel::widestRow(int column, const QFontMetrics& metrics) const
{
    std::array<int, 256> advances{};
    for (int byte = 0; byte < 256; ++byte)
        advances[static_cast<std::size_t>(byte)] = metrics.horizontalAdvance(FromEngineText(std::string(1, static_cast<char>(byte))));
    int widest = 0;
    // Less than a width of 0, so that an empty text in row 0 still counts; among engine texts of
    // equal width the first row is kept.
    int widestWidth = -1;
    for (std::size_t row = 0; row < rows->size(); ++row) {
        const std::string& text = column == 0 ? (*rows)[row].name : (*rows)[row].value;
        int width = 0;
        // `char` may be signed: without the cast, byte 0xE0 could become the index -32 instead of
        // 224.
        for (const char byte : text)
            width += advances[static_cast<unsigned char>(byte)];
        if (width > widestWidth) {
            widest = static_cast<int>(row);
            widestWidth = width;
        }
    }
    // An edit may hold characters outside the table of 256, so it is measured as a whole text.
    for (const auto& [key, text] : editedCells) {
        if (static_cast<int>(key & 1) != column)
            continue;
        if (const int width = metrics.horizontalAdvance(text); width > widestWidth) {
            widest = static_cast<int>(key >> 1);
            widestWidth = width;
        }
    }
    return widest;
}

quint64 TResultsModel::cellKey(const QModelIndex& index)
{
    // Row 3, column 1 gives 3 * 2 + 1 = 7, which widestRow takes apart as 7 >> 1 = 3 and 7 & 1 =
    // 1. The single low bit has room for two columns; a third would run into the row.
    return (quint64(index.row()) << 1) | quint64(index.column());
}

int TResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows->size());
}

int TResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const
{
    // A cell's whole text is its tooltip too.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return {};
    if (const auto edited = editedCells.find(cellKey(index)); edited != editedCells.end())
        return edited->second;
    const TResultRow& row = (*rows)[static_cast<std::size_t>(index.row())];
    return FromEngineText(index.column() == 0 ? row.name : row.value);
}

bool TResultsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    editedCells[cellKey(index)] = value.toString();
    // Sent once the edit is stored, because the results view measures the columns again on this
    // signal and must find the new text.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Переменная") : QStringLiteral("Значение");
}

Qt::ItemFlags TResultsModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
