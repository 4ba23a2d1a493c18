// The message log's contents: a light model over the lines of the last run
// as engine text, each beside the characters it names, so that a hundred
// thousand messages need no item objects.
#pragma once

#include <QAbstractListModel>

#include "window/results/LogLines.h"

class TLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void replaceLines(TLogLines lines);
    // One more line, naming nothing, after the others.
    void appendLine(const std::string& line);
    // What line `row` names ({0, 0}: nothing).
    LemmPars::TSpan lineSpan(int row) const;
    // Line `row` as text.
    QString line(int row) const;
    const std::vector<LemmPars::TSpan>& spans() const { return lines.spans; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TLogLines lines;
};
