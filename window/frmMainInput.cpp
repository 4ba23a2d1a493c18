// Keyboard and drops beyond the menus: F10 opens the first menu, an Alt key
// that no access key takes opens the menu whose Cyrillic access key lies on
// its key or else types nothing, and a file dropped on the window opens as
// Open opens one.
#include "window/frmMain.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

#include "window/editor/WorksheetEditor.h"
#include "window/FileDrop.h"
#include "window/LatinAccessKeys.h"

void TfMain::createInput()
{
    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(openMenu, &QShortcut::activated, this, [this] { MainMenu->setActiveAction(mnuFile->menuAction()); });
    latinAccessKeys = new TLatinAccessKeys(MainMenu);
    // Drops on the table, the log or the menu bar reach the window; the
    // editor hands on its own. The file opens once the drag has ended, so
    // that the prompt never holds up the program it came from.
    setAcceptDrops(true);
    connect(mEditor, &TWorksheetEditor::fileDropped, this, &TfMain::openDroppedFile, Qt::QueuedConnection);
}

// An Alt key that the editor, the table, the log or the menu bar left to the window.
void TfMain::keyPressEvent(QKeyEvent* event)
{
    if (IsUnclaimedAltKey(*event) && latinAccessKeys->openMenu(*event))
        return;
    QMainWindow::keyPressEvent(event);
}

void TfMain::dragEnterEvent(QDragEnterEvent* event)
{
    std::optional<QString> dropped;
    TakeFileDrop(*event, dropped);
}

void TfMain::dropEvent(QDropEvent* event)
{
    std::optional<QString> dropped;
    if (TakeFileDrop(*event, dropped) && dropped)
        QMetaObject::invokeMethod(this, [this, path = *dropped] { openDroppedFile(path); }, Qt::QueuedConnection);
}

void TfMain::openDroppedFile(const QString& path)
{
    guarded([&] { openChosenFile([&] { return std::optional(path); }); });
}
