/*
 * Draws one text out of several forms, chosen afresh from the current width at each painting. The
 * size hints come from the first and last forms, so the layout and the choice rest on the same
 * measure, widthOf.
 */
#include "window/status/StatusText.h"

#include <QPainter>

namespace {

constexpr int Margin = 4; // on each side of the text, in pixels

} // namespace

TStatusText::TStatusText(Qt::Alignment alignment, QWidget* parent) : QWidget(parent), alignment(alignment)
{
}

void TStatusText::setForms(const QStringList& forms)
{
    if (forms == all)
        return;
    // Both hints are computed from the stored forms, so they must be read before the forms are
    // replaced.
    const QSize before[] = {sizeHint(), minimumSizeHint()};
    all = forms;
    if (sizeHint() != before[0] || minimumSizeHint() != before[1])
        updateGeometry();
    update();
}

// The last form shows when none fits: the layout gives the shortest its room.
QString TStatusText::shown() const
{
    for (const QString& form : all)
        if (widthOf(form) <= width())
            return form;
    // With no forms the index is -1, and value() gives an empty string.
    return all.value(all.size() - 1);
}

QSize TStatusText::sizeHint() const
{
    return {widthOf(all.value(0)), fontMetrics().height()};
}

QSize TStatusText::minimumSizeHint() const
{
    return {widthOf(all.value(all.size() - 1)), fontMetrics().height()};
}

void TStatusText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().marginsRemoved(QMargins(Margin, 0, Margin, 0)), int(alignment | Qt::AlignVCenter), shown());
}

int TStatusText::widthOf(const QString& form) const
{
    // An empty form takes no margins either, so it fits at any width.
    return form.isEmpty() ? 0 : fontMetrics().horizontalAdvance(form) + 2 * Margin;
}
