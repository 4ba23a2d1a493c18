/*
 * Turns a TRecoveryContent into a recovery file's bytes and back; only ReadRecoveryFile touches
 * the disk, and it hands what it loads to ParseRecoveryFile. Both directions share the signature,
 * the encoding names and HashOf, so changing one of them makes the parser refuse files already
 * written with it. Parsing stops at the first check that fails and returns its reason in place of
 * the content.
 */
#include "window/recovery/RecoveryFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "window/document/ProjectFile.h"
#include "window/editor/EngineText.h"

namespace {

const QByteArray Signature = "MIRVALTO-RECOVERY 1";
const QByteArray Cp1251Name = "windows-1251";
const QByteArray Utf8Name = "utf-8";
// Beyond this no text the editor can hold is written, even in UTF-8.
constexpr qint64 LargestFile = qint64(1) << 30;

QByteArray HashOf(QByteArrayView text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

// The text in UTF-8, each line break CR LF as a project file has it.
QByteArray Utf8Text(QString text)
{
    // The line feed first: the breaks written for the others hold one.
    for (const QChar lineBreak : {QChar(u'\n'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineBreak, QStringLiteral("\r\n"));
    return text.toUtf8();
}

} // namespace

QByteArray RecoveryFileBytes(TRecoveryContent content)
{
    const TEncodedText encoded = EncodeEditorText(content.text);
    // A single character that cannot be encoded switches the whole text to UTF-8; a negative index
    // means there is none.
    const bool cp1251 = encoded.firstUnencodable < 0;
    const QByteArray utf8 = cp1251 ? QByteArray() : Utf8Text(std::move(content.text));
    content.text = {};
    // This is only a view into `encoded` or `utf8`, so both must live until the text is appended
    // below.
    const QByteArrayView text = cp1251 ? QByteArrayView(encoded.bytes.data(), qsizetype(encoded.bytes.size())) : utf8;
    QByteArray bytes = Signature + '\n';
    if (!content.documentPath.isEmpty())
        // Percent-encoded, the file system's bytes of the name keep even a line break.
        bytes += "document=" + QFile::encodeName(content.documentPath).toPercentEncoding("/") + '\n';
    bytes += "time=" + content.time.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    bytes += "encoding=" + (cp1251 ? Cp1251Name : Utf8Name) + '\n';
    bytes += "length=" + QByteArray::number(text.size()) + '\n';
    // The second line feed makes the blank line. The path is percent-encoded, so no header value
    // holds a line feed and the first "\n\n" in the file is the header's end, whatever the text
    // contains.
    bytes += "sha256=" + HashOf(text) + "\n\n";
    bytes.reserve(bytes.size() + text.size());
    bytes += text;
    return bytes;
}

std::variant<TRecoveryContent, QString> ParseRecoveryFile(const QByteArray& bytes)
{
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (!bytes.startsWith(Signature + '\n') || headerEnd < 0)
        return QStringLiteral("это не файл восстановления Mirvalto");
    QByteArray document, time, encoding, length, hash;
    bool untitled = true;
    // mid(1) passes over the signature. The keys may come in any order, an unknown one is skipped,
    // and of a repeated one the last counts.
    for (const QByteArray& line : bytes.left(headerEnd).split('\n').mid(1)) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals), value = equals < 0 ? QByteArray() : line.mid(equals + 1);
        if (key == "document")
            document = value, untitled = false;
        else if (key == "time")
            time = value;
        else if (key == "encoding")
            encoding = value;
        else if (key == "length")
            length = value;
        else if (key == "sha256")
            hash = value;
    }
    const QByteArrayView text = QByteArrayView(bytes).sliced(headerEnd + 2);
    bool lengthRead = false;
    const qint64 textLength = length.toLongLong(&lengthRead);
    // A missing length fails here too, since an empty string is no number. The length is compared
    // before the hash, so a file cut short, say length=500 with 320 bytes after the header, gets
    // this reason and not the checksum's.
    if (!lengthRead || textLength != text.size())
        return QStringLiteral("текст в нём обрывается или длиннее, чем записано");
    if (hash != HashOf(text))
        return QStringLiteral("текст в нём повреждён (контрольная сумма не сходится)");
    TRecoveryContent content;
    content.time = QDateTime::fromString(QString::fromLatin1(time), Qt::ISODateWithMs);
    if (!content.time.isValid())
        return QStringLiteral("в нём нет времени записи");
    // `untitled` tells a file without a document line, which is accepted, from one whose document
    // line is empty, which is refused.
    if (!untitled)
        content.documentPath = QFile::decodeName(QByteArray::fromPercentEncoding(document));
    if (!untitled && content.documentPath.isEmpty())
        return QStringLiteral("в нём пустое имя документа");
    if (encoding == Cp1251Name)
        content.text = EditorTextOfProjectBytes(text.toByteArray().toStdString());
    else if (encoding == Utf8Name)
        content.text = QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    else
        return QStringLiteral("в нём неизвестная кодировка «%1»").arg(QString::fromLatin1(encoding));
    return content;
}

std::variant<TRecoveryContent, QString> ReadRecoveryFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // Checked before readAll(), so that an oversized file is never loaded into memory.
    if (file.size() > LargestFile)
        return QStringLiteral("он больше, чем бывает файл восстановления");
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before an error, so only error() tells a partial read from
    // a whole one.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return ParseRecoveryFile(bytes);
}
