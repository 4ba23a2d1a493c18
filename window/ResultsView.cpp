#include "ResultsView.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>

#include "ResultsModel.h"

namespace {

constexpr int NameColumnWidth = 141;  // the designed widths, kept as minimums
constexpr int ValueColumnWidth = 128;
constexpr int RowHeight = 20;

} // namespace

TResultsView::TResultsView(TResultsModel* model, QWidget* parent) : QTableView(parent), results(model)
{
    setModel(model);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultSectionSize(ValueColumnWidth);
    connect(model, &QAbstractItemModel::modelReset, this, &TResultsView::measureContents);
    connect(model, &QAbstractItemModel::dataChanged, this, &TResultsView::measureContents);
    // The name column is the user's to drag; once dragged it keeps its width,
    // and the value column follows it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != 0 || fitting)
            return;
        namesSizedByUser = true;
        fitValueColumn();
    });
    measureContents();
}

// The width that shows every text of `column` and its header whole.
int TResultsView::widthFor(int column) const
{
    const int widestRow = results->widestRow(column, fontMetrics());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int cell = itemDelegate()->sizeHint(option, results->index(widestRow, column)).width();
    return std::max({cell + showGrid(), horizontalHeader()->sectionSizeHint(column)});
}

// After new rows or a new font: the row height and the widths the texts
// need, measured once; resizing reuses them.
void TResultsView::measureContents()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    verticalHeader()->setDefaultSectionSize(
        std::max(RowHeight, itemDelegate()->sizeHint(option, results->index(0, 0)).height()));
    neededWidths = {widthFor(0), widthFor(1)};
    fitColumns();
}

// The name column, then the value column. Values come first: a long name
// takes only the room they leave, and its tooltip shows it whole.
void TResultsView::fitColumns()
{
    const QScopedValueRollback guard(fitting, true);
    if (!namesSizedByUser) {
        const int nameRoom = std::max(NameColumnWidth, viewport()->width() - neededWidths[1]);
        setColumnWidth(0, std::clamp(neededWidths[0], NameColumnWidth, nameRoom));
    }
    fitValueColumn();
}

void TResultsView::fitValueColumn()
{
    const int rest = viewport()->width() - columnWidth(0);
    setColumnWidth(1, std::max({ValueColumnWidth, neededWidths[1], rest}));
}

void TResultsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void TResultsView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureContents();
}
