// The results table's view: cells that never wrap, a value column as wide as
// the widest value (the table's own widths are the minimums) that reaches the
// table's right edge, and rows as high as the font needs.
#pragma once

#include <QTableView>

#include <array>

class TResultsModel;

class TResultsView : public QTableView {
    Q_OBJECT
public:
    explicit TResultsView(TResultsModel* model, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void measureContents();
    void fitColumns();
    void fitValueColumn();
    int widthFor(int column) const;

    TResultsModel* results;
    std::array<int, 2> neededWidths{}; // what each column's texts and header need, in pixels
    bool fitting = false;          // the view, not the user, is sizing the columns
    bool namesSizedByUser = false; // the user dragged the name column
};
