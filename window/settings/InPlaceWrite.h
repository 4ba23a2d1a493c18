// Writing the settings file over itself, for where it cannot be replaced in
// one step: a folder that takes no new file from this user (a shared or
// locked configuration folder) while the file itself was left writable.
#pragma once

#include <QByteArrayView>
#include <QString>

// Whether the folder that holds the file at `path` (a link's target's
// folder, where a replacement would be made) takes no new file from this
// user; false when there is no such file.
bool FolderTakesNoNewFile(const QString& path);

// Writes `bytes` over the existing file at `path`, which stays the same file
// (and a link stays a link); no file is made. Empty on success; otherwise
// why not.
QString OverwriteFileContents(const QString& path, QByteArrayView bytes);
