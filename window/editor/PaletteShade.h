// Whether a palette is a dark one, so that every colour the editor draws
// (tokens, error marks) picks its light or dark variant the same way.
#pragma once

#include <QPalette>

inline bool HasDarkBase(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}
