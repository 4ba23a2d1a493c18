// The results table's view: cells that never wrap, a value column as wide as
// the widest value that reaches the table's right edge, a name column of the
// room the values leave (the table's own widths are the minimums while there
// is room for them), rows as high as the font needs, and the selected cells
// copied as text.
#pragma once

#include <QTableView>

#include <array>

class TResultsModel;

class TResultsView : public QTableView {
    Q_OBJECT
public:
    explicit TResultsView(TResultsModel* model, QWidget* parent = nullptr);

    // The view's width that shows the widest value whole, beside names as
    // wide as they need up to the designed width.
    int widthShowingValues() const;

signals:
    // New rows or a new font: widthShowingValues may have changed.
    void contentsMeasured();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void copyCells();
    void measureContents();
    void fitColumns();
    void fitValueColumn();
    int widthFor(int column) const;

    TResultsModel* results;
    std::array<int, 2> neededWidths{}; // what each column's texts and header need, in pixels
    bool fitting = false;          // the view, not the user, is sizing the columns
    bool namesSizedByUser = false; // the user dragged the name column
};
