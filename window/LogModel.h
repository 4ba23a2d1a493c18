// The message log's contents: a light model over the lines of the last run
// as engine text, each beside the characters it names, so that a hundred
// thousand messages need no item objects.
#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

#include "LemmPars.h"

class TLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The log's lines (Windows-1251) and what each names; `spans` may be
    // shorter than `lines`, the rest naming nothing.
    void replaceLines(const std::vector<std::string>& lines, const std::vector<LemmPars::TSpan>& spans = {});
    // One more line, naming nothing, after the others.
    void appendLine(const std::string& line);
    // What line `row` names ({0, 0}: nothing).
    LemmPars::TSpan lineSpan(int row) const;
    // Line `row` as text.
    QString line(int row) const;
    const std::vector<LemmPars::TSpan>& spans() const { return lineSpans; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::string text;                  // every line, one after another
    std::vector<std::size_t> lineEnds; // where each line ends in `text`
    std::vector<LemmPars::TSpan> lineSpans;
};
