#include "window/FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include <algorithm>

namespace {

// True when a drop carries local files or folders, which are never text to insert.
bool CarriesLocalFiles(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// The one file a drop carries, or nothing (several files, a folder).
std::optional<QString> DroppedFile(const QMimeData* data)
{
    if (data->urls().size() != 1)
        return std::nullopt;
    const QString path = data->urls().first().toLocalFile();
    return QFileInfo(path).isFile() ? std::optional(path) : std::nullopt;
}

} // namespace

bool TakeFileDrop(QDropEvent& event, std::optional<QString>& dropped)
{
    if (!CarriesLocalFiles(event.mimeData()))
        return false;
    const std::optional<QString> file = DroppedFile(event.mimeData());
    if (!file) {
        event.ignore();
        return true;
    }
    event.acceptProposedAction();
    if (event.type() == QEvent::Drop)
        dropped = file;
    return true;
}
