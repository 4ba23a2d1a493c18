#include "FileReplace.h"

#include <QSaveFile>

QString ReplaceFileContents(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered: every write reports its own failure, which a buffer would
    // hold back until the commit, and the commit does not always report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write cut short by a full disk or a size limit says why only when
    // the rest is tried again.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
