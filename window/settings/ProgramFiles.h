// Where the program keeps its settings and its recovery files, and finds its readme.
#pragma once

#include <QString>
#include <QStringList>

// "mirvalto.ini" in `programFolder` when one is already there (a portable
// copy); otherwise in `configFolder`. Whether the program's folder could be
// written does not count: as root it always can, and no file of ours belongs
// beside the program.
QString SettingsFilePath(const QString& programFolder, const QString& configFolder);

// The user's configuration folder by the XDG base directory rules: `variable`
// (the value of $XDG_CONFIG_HOME) when it is an absolute path; otherwise, when
// it is missing, empty or relative, ".config" in `home`.
QString ConfigHome(const QString& variable, const QString& home);
// The user's state folder by the same rules: `variable` ($XDG_STATE_HOME)
// when absolute, otherwise ".local/state" in `home`.
QString StateHome(const QString& variable, const QString& home);

// The settings file of this program: beside it, or in the user's configuration
// folder (mirvalto in ConfigHome, by default ~/.config/mirvalto), which is made
// when missing.
QString SettingsFilePath();

// The folder of the recovery files of text not saved: mirvalto in
// StateHome, by default ~/.local/state/mirvalto. Made when first written.
QString RecoveryFolderPath();

// The folders to look for "readme.txt" in: beside the program, the program's
// installed data folder, then the installed documentation folder.
QStringList ReadmeFolders();
