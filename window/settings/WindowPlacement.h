// The window's placement as the settings file keeps it, fitted to the
// screens connected now.
#pragma once

#include <QRect>

// The bounds of a window that has no settings yet.
constexpr QRect DefaultBounds(0, 0, 500, 300);

// The stored bounds, which may reach past the range of an int, as the window
// can show them: a size below one pixel takes its default, bounds wholly off
// the screens connected now give the defaults, and any others are moved and
// shrunk into the available area of the screen they overlap most.
QRect BoundsOnScreen(qint64 left, qint64 top, qint64 width, qint64 height);
