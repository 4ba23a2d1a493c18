// libFuzzer target: whatever a settings file holds, writing the window's
// placement changes only the lines of the keys it writes, in the first
// section of its name, and reads back what it wrote.
#include <QList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>

#include "tests/fuzz/FuzzFiles.h"
#include "window/settings/IniFile.h"

namespace {

const QString Section = QStringLiteral("MainForm");
const std::array<QString, 5> Keys = {QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Width"),
                                     QStringLiteral("Height"), QStringLiteral("State")};

QString settingsPath;

// A "[name]" line's name, trimmed, or nothing.
bool HeaderName(const QByteArray& line, QByteArray& name)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith('[') || !trimmed.contains(']'))
        return false;
    name = trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
    return true;
}

bool IsOwnKey(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0 || trimmed.startsWith(';') || trimmed.startsWith('#'))
        return false;
    const QByteArray key = line.left(equals).trimmed();
    for (const QString& own : Keys)
        if (key.compare(own.toUtf8(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The file's lines, each with its break (an LF, a CR LF or a CR alone), after
// a leading UTF-8 byte-order mark.
QList<QByteArray> Lines(const QByteArray& content)
{
    QList<QByteArray> lines;
    qsizetype start = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        if (end < content.size())
            end += content.mid(end, 2) == "\r\n" ? 2 : 1;
        lines.append(content.mid(start, end - start));
        start = end;
    }
    return lines;
}

QByteArray WithoutBreak(const QByteArray& line)
{
    return line.endsWith("\r\n") ? line.chopped(2) : line.endsWith('\n') || line.endsWith('\r') ? line.chopped(1) : line;
}

// The file's lines less the key lines that the placement owns and less the
// first header of its section, which a write may add.
QList<QByteArray> ForeignLines(const QByteArray& content)
{
    QList<QByteArray> foreign;
    enum { Before, Inside, After } place = Before;
    for (const QByteArray& line : Lines(content)) {
        QByteArray name;
        if (HeaderName(WithoutBreak(line), name)) {
            if (place == Before && name.compare(Section.toUtf8(), Qt::CaseInsensitive) == 0) {
                place = Inside;
                continue;
            }
            if (place == Inside)
                place = After;
        } else if (place == Inside && IsOwnKey(WithoutBreak(line))) {
            continue;
        }
        foreign.append(line);
    }
    return foreign;
}

// The first line's break, or an LF.
QByteArray FirstBreak(const QByteArray& content)
{
    const QList<QByteArray> lines = Lines(content);
    const QByteArray first = lines.isEmpty() ? QByteArray() : lines.front();
    const QByteArray ending = first.mid(WithoutBreak(first).size());
    return ending.isEmpty() ? "\n" : ending;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir folder;
    settingsPath = folder.filePath(QStringLiteral("mirvalto.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray original = WriteInput(settingsPath, data, size);
    TIniFile settings(settingsPath);
    for (std::size_t key = 0; key < Keys.size(); ++key)
        settings.WriteInteger(Section, Keys[key], static_cast<int>(key) * 1000 - 1);
    if (!settings.UpdateFile())
        __builtin_trap();
    const QByteArray written = ReadBack(settingsPath);
    // A line added after a last line without a break gives it the file's
    // first kind of break.
    const QList<QByteArray> foreign = ForeignLines(written);
    if (foreign != ForeignLines(original) && foreign != ForeignLines(original + FirstBreak(original)))
        __builtin_trap();
    // The byte-order mark stays, and every line break that was there stays as it was.
    if (original.startsWith("\xEF\xBB\xBF") != written.startsWith("\xEF\xBB\xBF"))
        __builtin_trap();
    if (written.count("\r\n") < original.count("\r\n"))
        __builtin_trap();
    const TIniFile reread(settingsPath);
    for (std::size_t key = 0; key < Keys.size(); ++key)
        if (reread.ReadInteger(Section, Keys[key], 7) != static_cast<int>(key) * 1000 - 1)
            __builtin_trap();
    return 0;
}
