#include "window/results/LogView.h"

#include <QApplication>
#include <QClipboard>
#include <QShortcut>

#include <algorithm>

#include "window/results/LogModel.h"

TLogView::TLogView(TLogModel* model, QWidget* parent) : QListView(parent), lines(model)
{
    setModel(model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAccessibleName(QStringLiteral("Журнал сообщений"));
    // Enter activates a line; a double-click does too, whatever the style says about clicks.
    const auto choose = [this](const QModelIndex& index) { emit lineChosen(index.row()); };
    connect(this, &QListView::activated, this, choose);
    connect(this, &QListView::doubleClicked, this, choose);
    auto* copy = new QShortcut(QKeySequence::Copy, this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &TLogView::copyLines);
}

// The selected lines in log order; with none selected the clipboard keeps what it holds.
void TLogView::copyLines()
{
    QModelIndexList selected = selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& index : selected)
        text += lines->line(index.row()) + u'\n';
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}
