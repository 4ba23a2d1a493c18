// How much worksheet the editor can take: a file beyond a fixed size is
// refused before it is read, and one within it only when the memory its
// editor would need can be had, so that a load never runs out of memory
// half-way, inside the editor, with the old text already gone.
#pragma once

#include <QString>

// The largest project file the editor opens.
constexpr qint64 EditorMaxFileBytes = qint64(256) << 20;

// Fails the command when the file at `path`, of `bytes` bytes, is larger
// than the editor opens (the box names both sizes); throws std::bad_alloc
// when the memory the editor would need for it cannot be had now.
void CheckEditorCanHold(const QString& path, qint64 bytes);
