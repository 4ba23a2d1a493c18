/*
 * Moves a project's text between a Windows-1251 file and the editor. Saving encodes the whole
 * document before the file is touched, so a character that cannot be encoded leaves the old file
 * alone. Failures go to FailCommand, and the code after those calls relies on its not returning.
 */
#include "ProjectFile.h"

#include <QFile>
#include <QTextDocument>

#include "EditorText.h"
#include "EngineStrings.h"
#include "FileReplace.h"
#include "ProjectLineBreaks.h"
#include "WindowError.h"

QString LoadProjectText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FailCommand(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(path, file.errorString()));
    const QByteArray content = file.readAll();
    // readAll() may return a part of the file after a failure, so the error has to be asked for
    // separately.
    if (file.error() != QFileDevice::NoError)
        FailCommand(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, file.errorString()));
    std::string bytes = content.toStdString();
    // Must precede the erase, which would otherwise delete a lone CR and join two lines.
    NormalizeProjectLineBreaks(bytes);
    // The editor keeps a line break as one character: every CR now stands before an LF.
    std::erase(bytes, '\r');
    return FromEngineText(bytes);
}

void SaveProjectText(const QString& path, const QTextDocument& document)
{
    const TEncodedDocument encoded = EncodeDocument(document.toRawText(), '?');
    if (encoded.firstUnencodable >= 0) {
        const char32_t codePoint = encoded.firstUnencodableCodePoint;
        // A code point 0x3B1 is shown as U+03B1, and index 0 as position 1.
        FailCommand(QStringLiteral("Файл «%1» не записан: символ «%2» (U+%3) в позиции %4 нельзя сохранить в кодировке Windows-1251")
                        .arg(path, QString::fromUcs4(&codePoint, 1),
                             QString::number(codePoint, 16).toUpper().rightJustified(4, u'0'))
                        .arg(encoded.firstUnencodable + 1));
    }
    const QString failure = ReplaceFileContents(path, encoded.bytes);
    if (!failure.isEmpty())
        FailCommand(QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, failure));
}
