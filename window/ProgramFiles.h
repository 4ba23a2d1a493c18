// Where the program keeps its settings and finds its readme.
#pragma once

#include <QString>
#include <QStringList>

// "mirvalto.ini" beside the program when that folder is writable (a portable
// install), else in the user's configuration folder.
QString SettingsFilePath();

// The folders to look for "readme.txt" in: beside the program, then the
// installed documentation folder.
QStringList ReadmeFolders();
