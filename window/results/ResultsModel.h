// The results table's contents: a light model that holds the rows of the last
// successful run as engine text, so that a million variables need no item
// objects. Body cells are editable; what the user types is kept for display
// and read by nothing else.
#pragma once

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "window/run/EngineRun.h"

class TResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TResultsModel(QObject* parent = nullptr);

    // The rows of a successful run (at least one).
    void showRows(std::shared_ptr<const TResultRows> rows);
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
    static quint64 cellKey(const QModelIndex& index);

    std::shared_ptr<const TResultRows> rows;
    std::unordered_map<quint64, QString> editedCells;
};
