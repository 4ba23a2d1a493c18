// Replacing a file's contents in one step: the new bytes go to a temporary
// file beside it, which takes the old file's place only once all of them are
// on disk. A link is followed and stays a link.
#pragma once

#include <QByteArrayView>
#include <QString>

class QFileDevice;

// Writes `bytes` as the file at `path`. Empty on success; otherwise why the
// file could not be written, and the old file is as it was. A success also
// removes what earlier replacements of the file, cut short by a kill, left
// beside it.
QString ReplaceFileContents(const QString& path, QByteArrayView bytes);

// Removes what replacements of the file at `finalPath` (no link), cut short
// by a kill, left beside it: files of ours marked as unfinished, a minute old.
void RemoveReplacementLeftovers(const QString& finalPath);

// Writes all of `bytes` to `file`, opened unbuffered so that every write
// reports its own failure. Empty on success; otherwise why a write failed.
QString WriteWhole(QFileDevice& file, QByteArrayView bytes);
