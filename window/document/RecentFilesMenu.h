// The File menu's submenu of recent files: an entry a file, numbered 1 to 8
// for access keys, under its file name with the full path as its tooltip,
// and an item that clears the list; disabled while the list is empty.
#pragma once

#include <QMenu>

class TRecentFiles;

class TRecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    // Follows `files`, which must outlive the menu.
    TRecentFilesMenu(TRecentFiles& files, QWidget* parent);

signals:
    // An entry was chosen: the file it names.
    void fileChosen(const QString& path);

private:
    void rebuild();

    TRecentFiles& files;
};
