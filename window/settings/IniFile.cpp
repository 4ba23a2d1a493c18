/*
 * Holds an INI file as a list of lines, each with the break it was read with, so that joining them
 * again gives back the same bytes wherever nothing was changed. Lookups scan the list afresh on
 * each call, since inserting or erasing a line shifts the indexes after it. Writes and deletions
 * change only the list; UpdateFile() puts the byte-order mark and the lines together and writes
 * them out.
 */
#include "window/settings/IniFile.h"

#include <QFile>

#include <algorithm>
#include <charconv>

#include "window/FileReplace.h"
#include "window/settings/InPlaceWrite.h"

namespace {

const QByteArray Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The section name of a "[name]" line, or nothing.
std::optional<QByteArray> SectionName(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('[') || !trimmed.contains(']'))
        return std::nullopt;
    // Text after the first ']' is ignored: "[ View ] x" gives "View". "[]" gives an empty name,
    // which still counts as a header and ends the section before it.
    return trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
}

bool IsComment(const QByteArray& trimmed)
{
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// Only ASCII letters match without regard to case; other characters must agree byte for byte.
bool SameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile::TIniFile(QString path) : path(std::move(path))
{
    QFile file(this->path);
    if (this->path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    // The mark is kept apart from the first line, which would otherwise not start with '[' and so
    // not be seen as a header.
    qsizetype start = content.startsWith(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
    byteOrderMark = content.left(start);
    while (start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        // For "a\r\nb" the first line ends at 1 and its break at 3; the last line, "b", gets an
        // empty ending. A break at the very end of the file adds no empty line after it.
        const qsizetype breakEnd = content.mid(end, 2) == "\r\n" ? end + 2 : std::min(end + 1, content.size());
        lines.push_back({content.mid(start, end - start), content.mid(end, breakEnd - end)});
        start = breakEnd;
    }
}

qsizetype TIniFile::findSection(const QByteArray& section) const
{
    // When a section name occurs twice, the first one is used and keys under the second are not
    // found.
    for (qsizetype index = 0; index < qsizetype(lines.size()); ++index)
        if (const auto name = SectionName(lines[index].text); name && SameName(*name, section))
            return index;
    return -1;
}

qsizetype TIniFile::findKey(qsizetype header, const QByteArray& key) const
{
    for (qsizetype index = header + 1; index < qsizetype(lines.size()) && !SectionName(lines[index].text); ++index) {
        const QByteArray& text = lines[index].text;
        const qsizetype equals = text.indexOf('=');
        // The name ends at the first '=', so a key that itself contains '=' is never found. Of
        // duplicate keys in a section, the first counts.
        if (equals > 0 && !IsComment(text.trimmed()) && SameName(text.left(equals).trimmed(), key))
            return index;
    }
    return -1;
}

qsizetype TIniFile::sectionEnd(qsizetype header) const
{
    // With a header at 0, a key at 1, a blank line at 2 and the next header at 3, this gives 2: a
    // new key goes in before the blank line, which keeps the sections apart.
    qsizetype end = header + 1;
    for (qsizetype index = header + 1; index < qsizetype(lines.size()) && !SectionName(lines[index].text); ++index)
        if (!lines[index].text.trimmed().isEmpty())
            end = index + 1;
    return end;
}

qsizetype TIniFile::findLine(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section.toUtf8());
    // A header of -1 must not reach findKey(), which would then search the lines before the first
    // section.
    return header < 0 ? -1 : findKey(header, key.toUtf8());
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QByteArray value = ReadString(section, key, {}).trimmed();
    int number = 0;
    const auto [stop, error] = std::from_chars(value.constData(), value.constData() + value.size(), number);
    // The whole text must be the number: "12px", "+5" and a value too large for an int all give
    // the default, while "-7" is read.
    return error == std::errc() && stop == value.constData() + value.size() && !value.isEmpty() ? number : defaultValue;
}

QByteArray TIniFile::ReadString(const QString& section, const QString& key, const QByteArray& defaultValue) const
{
    const qsizetype line = findLine(section, key);
    if (line < 0)
        return defaultValue;
    const QByteArray& text = lines[line].text;
    // findLine() returns only lines that have an '='. Later ones belong to the value, so "a=b=c"
    // gives "b=c"; trailing blanks are kept too.
    qsizetype start = text.indexOf('=') + 1;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.mid(start);
}

QByteArray TIniFile::newLineEnding() const
{
    // New lines follow the first break found in the file; LF serves when there is none.
    for (const Line& line : lines)
        if (!line.ending.isEmpty())
            return line.ending;
    return "\n";
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QByteArray::number(value));
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QByteArray& value)
{
    if (value.contains('\n') || value.contains('\r') || (!value.isEmpty() && IsBlank(value[0])))
        return false;
    const QByteArray entry = key.toUtf8() + '=' + value;
    qsizetype header = findSection(section.toUtf8());
    if (header < 0) {
        // Without a break here, the new header would run on from the last line's text.
        if (!lines.empty() && lines.back().ending.isEmpty())
            lines.back().ending = newLineEnding();
        lines.push_back({'[' + section.toUtf8() + ']', newLineEnding()});
        header = qsizetype(lines.size()) - 1;
    }
    if (const qsizetype existing = findKey(header, key.toUtf8()); existing >= 0) {
        // The line takes the caller's spelling of the key and loses any blanks around the '=', but
        // keeps its break.
        lines[existing].text = entry;
        return true;
    }
    // At least header + 1, so there is a line before it to take the break from.
    const qsizetype at = sectionEnd(header);
    if (at == qsizetype(lines.size()) && lines.back().ending.isEmpty())
        lines.back().ending = newLineEnding();
    // The line before lends its break, which is known to read back as one
    // before the line after: a CR before a blank line's LF would read as one
    // CR LF, and the blank line would be gone.
    lines.insert(lines.begin() + at, Line{entry, lines[at - 1].ending});
    return true;
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    const qsizetype line = findLine(section, key);
    if (line < 0)
        return;
    // A CR alone left before a blank line's LF would read as one CR LF, and
    // the blank line would be gone: the line before takes the deleted line's
    // break instead.
    const bool blankLineAfter = line + 1 < qsizetype(lines.size()) && lines[line + 1].text.isEmpty()
                             && lines[line + 1].ending.startsWith('\n');
    if (line > 0 && lines[line - 1].ending == "\r" && blankLineAfter)
        lines[line - 1].ending = lines[line].ending;
    lines.erase(lines.begin() + line);
}

TIniUpdate TIniFile::UpdateFile() const
{
    // An empty failure counts as success, so a window without settings gets no error.
    if (path.isEmpty())
        return {};
    QByteArray content = byteOrderMark;
    for (const Line& line : lines)
        content += line.text + line.ending;
    QString failure = ReplaceFileContents(path, content);
    // Only for a folder that takes no new file: on a full disk or at a size
    // limit, writing in place would fail too and cost the old file.
    if (!failure.isEmpty() && FolderTakesNoNewFile(path))
        failure = OverwriteFileContents(path, content);
    // When both ways fail, the reason given is that of the write in place.
    return {failure};
}
