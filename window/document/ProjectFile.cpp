#include "window/document/ProjectFile.h"

#include <QFile>
#include <QTextDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "projectfile/ProjectLineBreaks.h"
#include "projectfile/WideEncoding.h"
#include "window/document/EditorCapacity.h"
#include "window/editor/EngineText.h"
#include "window/EngineStrings.h"
#include "window/FileReplace.h"
#include "window/WindowError.h"

namespace {

[[noreturn]] void FailOpening(const QString& path, const QString& reason)
{
    FailCommand(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(path, reason));
}

// The file at `path` opened for reading, once it is known to be a regular
// file: opening a FIFO would wait for a writer, and a device can be endless.
int OpenRegularFile(const QString& path, qint64& size)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer before fstat can tell.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        FailOpening(path, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(descriptor);
        FailOpening(path, folder ? QStringLiteral("это папка, а не файл") : QStringLiteral("это не обычный файл"));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    size = status.st_size;
    return descriptor;
}

} // namespace

QString LoadProjectText(const QString& path)
{
    qint64 size = 0;
    const int descriptor = OpenRegularFile(path, size);
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        FailOpening(path, file.errorString());
    }
    CheckEditorCanHold(path, size);
    // One byte beyond the size tells a file that grows while it is read.
    const QByteArray content = file.read(size + 1);
    if (file.error() != QFileDevice::NoError)
        FailCommand(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, file.errorString()));
    if (content.size() > size)
        FailCommand(QStringLiteral("Не удалось прочитать файл «%1»: он растёт, пока его читают").arg(path));
    // Read byte by byte, a wide form's text would come with zero bytes
    // between its characters: nothing to run, and nothing worth editing.
    if (const auto wide = WideEncodingOf(std::string_view(content.constData(), content.size())))
        FailCommand(QStringLiteral("Файл «%1» не открыт: он в кодировке %2, а рабочие листы хранятся в Windows-1251")
                        .arg(path, QString::fromLatin1(wide->data(), wide->size())));
    return EditorTextOfProjectBytes(content.toStdString());
}

QString EditorTextOfProjectBytes(std::string bytes)
{
    NormalizeProjectLineBreaks(bytes);
    // The editor keeps a line break as one character: every CR now stands before an LF.
    std::erase(bytes, '\r');
    return FromEngineText(bytes);
}

void SaveProjectText(const QString& path, const QTextDocument& document)
{
    const TEncodedText encoded = EncodeEditorText(document.toRawText());
    if (encoded.firstUnencodable >= 0) {
        const char32_t codePoint = encoded.firstUnencodableCodePoint;
        FailCommand(QStringLiteral("Файл «%1» не записан: символ «%2» (U+%3) в позиции %4 нельзя сохранить в кодировке Windows-1251")
                        .arg(path, QString::fromUcs4(&codePoint, 1),
                             QString::number(codePoint, 16).toUpper().rightJustified(4, u'0'))
                        .arg(encoded.firstUnencodable + 1));
    }
    const QString failure = ReplaceFileContents(path, encoded.bytes);
    if (!failure.isEmpty())
        FailCommand(QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, failure));
}
