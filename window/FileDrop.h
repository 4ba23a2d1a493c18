// Files dragged onto the window: one local file opens as Open opens one,
// several files or a folder are refused, and anything else (text) is no
// file drop.
#pragma once

#include <QString>

#include <optional>

class QDropEvent;

// Takes a drag or a drop of local files, accepting one file and refusing
// several files or a folder; false when `event` carries none. `dropped` gets
// the file of an accepted drop.
bool TakeFileDrop(QDropEvent& event, std::optional<QString>& dropped);
