/*
 * Turns a stored window rectangle into one that lies within a connected screen. It replaces
 * unusable sizes, picks the screen with the largest overlap, then fits each axis on its own.
 * Overlap is measured on the whole screen, the fitting on its available area.
 */
#include "window/settings/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

// `start` and `length` moved and shrunk into the span of `areaLength` pixels
// from `areaStart`.
std::pair<int, int> FitSpan(qint64 start, qint64 length, int areaStart, int areaLength)
{
    // The length is cut first, so the start always has a valid range. In an area from 0 of 1920
    // pixels, start 1800 and length 500 give start 1420.
    const qint64 fitted = std::min<qint64>(length, areaLength);
    return {int(std::max<qint64>(areaStart, std::min(start, areaStart + areaLength - fitted))), int(fitted)};
}

} // namespace

QRect BoundsOnScreen(qint64 left, qint64 top, qint64 width, qint64 height)
{
    width = width < 1 ? DefaultBounds.width() : width;
    height = height < 1 ? DefaultBounds.height() : height;
    const QScreen* chosen = nullptr;
    qint64 chosenOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qint64 across = std::min<qint64>(left + width, qint64(area.left()) + area.width()) - std::max<qint64>(left, area.left());
        const qint64 down = std::min<qint64>(top + height, qint64(area.top()) + area.height()) - std::max<qint64>(top, area.top());
        // Both sides must be positive, since two negative ones would multiply to a false overlap.
        // On a tie the earlier screen stays.
        if (across > 0 && down > 0 && across * down > chosenOverlap) {
            chosen = screen;
            chosenOverlap = across * down;
        }
    }
    if (!chosen)
        return DefaultBounds;
    const QRect available = chosen->availableGeometry();
    const auto [x, fittedWidth] = FitSpan(left, width, available.left(), available.width());
    const auto [y, fittedHeight] = FitSpan(top, height, available.top(), available.height());
    return QRect(x, y, fittedWidth, fittedHeight);
}
