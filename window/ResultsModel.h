// The results table's contents: a light model that holds the rows of the last
// successful run as engine text, so that a million variables need no item
// objects. Body cells are editable; what the user types is kept for display
// and read by nothing else.
#pragma once

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <string>
#include <unordered_map>
#include <vector>

class TResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // One body row per variable of the engine's Vars from entry 2 on, the value
    // as the engine's number text; at least one row, empty when there is none.
    void fillFromVars();
    // Back to one empty body row.
    void clear();
    // The row whose text in `column` is the widest in `metrics`' font.
    int widestRow(int column, const QFontMetrics& metrics) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        std::string name;  // Windows-1251
        std::string value; // Windows-1251
    };
    void replaceRows(std::vector<Row> rows);
    static quint64 cellKey(const QModelIndex& index);

    std::vector<Row> rows = {Row{}};
    std::unordered_map<quint64, QString> editedCells;
};
