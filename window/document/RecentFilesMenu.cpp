#include "window/document/RecentFilesMenu.h"

#include <QFileInfo>

#include "window/document/RecentFiles.h"

TRecentFilesMenu::TRecentFilesMenu(TRecentFiles& files, QWidget* parent)
    : QMenu(QStringLiteral("&Последние файлы"), parent), files(files)
{
    setToolTipsVisible(true);
    connect(&files, &TRecentFiles::changed, this, &TRecentFilesMenu::rebuild);
    rebuild();
}

// The list changes while an entry or the clear item is being chosen, so the
// old items leave the menu at once but are deleted only once that is over.
void TRecentFilesMenu::rebuild()
{
    for (QAction* item : actions()) {
        removeAction(item);
        item->deleteLater();
    }
    const QStringList& paths = files.files();
    for (qsizetype index = 0; index < paths.size(); ++index) {
        const QString& path = paths[index];
        QString name = QFileInfo(path).fileName();
        QAction* entry = addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(name.replace(u'&', QStringLiteral("&&"))));
        entry->setToolTip(path);
        connect(entry, &QAction::triggered, this, [this, path] { emit fileChosen(path); });
    }
    if (!paths.isEmpty()) {
        addSeparator();
        connect(addAction(QStringLiteral("&Очистить список")), &QAction::triggered, &files, &TRecentFiles::clear);
    }
    menuAction()->setEnabled(!paths.isEmpty());
}
