// libFuzzer target: whatever a settings file holds, writing the window's
// placement changes only the lines of the keys it writes, in the first
// section of its name, and reads back what it wrote.
#include <QList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>

#include "FuzzFiles.h"
#include "IniFile.h"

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

// The file's pieces between LFs (a CR before an LF stays with its line), less the key lines that the placement owns and less the first
// header of its section, which a write may add.
QList<QByteArray> ForeignLines(const QByteArray& content)
{
    QList<QByteArray> lines = content.split('\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    QList<QByteArray> foreign;
    enum { Before, Inside, After } place = Before;
    for (const QByteArray& line : lines) {
        QByteArray name;
        if (HeaderName(line, name)) {
            if (place == Before && name.compare(Section.toUtf8(), Qt::CaseInsensitive) == 0) {
                place = Inside;
                continue;
            }
            if (place == Inside)
                place = After;
        } else if (place == Inside && IsOwnKey(line)) {
            continue;
        }
        foreign.append(line);
    }
    return foreign;
}

QByteArray FirstBreak(const QByteArray& content)
{
    const qsizetype lf = content.indexOf('\n');
    return lf > 0 && content[lf - 1] == '\r' ? "\r\n" : "\n";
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
    // Every line break that was there stays as it was.
    if (written.count("\r\n") < original.count("\r\n"))
        __builtin_trap();
    const TIniFile reread(settingsPath);
    for (std::size_t key = 0; key < Keys.size(); ++key)
        if (reread.ReadInteger(Section, Keys[key], 7) != static_cast<int>(key) * 1000 - 1)
            __builtin_trap();
    return 0;
}
