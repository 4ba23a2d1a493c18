#include "window/results/ResultsView.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <map>

#include "window/results/ResultsModel.h"

namespace {

constexpr int NameColumnWidth = 141;  // the designed widths, kept as minimums while there is room
constexpr int ValueColumnWidth = 128;
constexpr int NarrowestNames = 30;    // as narrow as the splitter lets a pane be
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
    auto* copy = new QShortcut(QKeySequence::Copy, this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &TResultsView::copyCells);
    measureContents();
}

// The selected cells as lines of tab-separated text, in table order; with
// none selected the clipboard keeps what it holds.
void TResultsView::copyCells()
{
    std::map<int, std::map<int, QString>> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows[index.row()][index.column()] = index.data().toString();
    QString text;
    for (const auto& [row, cells] : rows) {
        QStringList line;
        for (const auto& [column, cell] : cells)
            line.append(cell);
        text += line.join(u'\t') + u'\n';
    }
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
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
    emit contentsMeasured();
}

int TResultsView::widthShowingValues() const
{
    const int scrollBar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    return 2 * frameWidth() + scrollBar + std::min(neededWidths[0], NameColumnWidth) + neededWidths[1];
}

// The name column, then the value column. Values come first: the names take
// the room they leave, down to the narrowest, and a name cut short shows
// whole in its tooltip. The designed value width holds while the names
// keep theirs.
void TResultsView::fitColumns()
{
    const QScopedValueRollback guard(fitting, true);
    if (!namesSizedByUser) {
        const int room = viewport()->width();
        const int values = std::max(neededWidths[1], std::min(ValueColumnWidth, room - NameColumnWidth));
        setColumnWidth(0, std::clamp(room - values, NarrowestNames, std::max(NameColumnWidth, neededWidths[0])));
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
