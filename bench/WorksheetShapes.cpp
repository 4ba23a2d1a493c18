#include "bench/WorksheetShapes.h"

#include <QFile>

#include <array>
#include <stdexcept>
#include <string>

#include "bench/EditorWorksheet.h"
#include "engine/Cp1251.h"

namespace {

// `statements` generated statements over a tenth as many names, about 40 characters a line.
QString ShortLines(std::int64_t statements)
{
    return EditorWorksheet(statements, statements / 10);
}

// X=1+1+...+1; of `characters` characters.
QString LongLine(std::int64_t characters)
{
    return QStringLiteral("X=1") + QStringLiteral("+1").repeated((characters - 4) / 2) + u';';
}

QString UnrecognisedLine(std::int64_t characters)
{
    return QString(characters, u'#');
}

QString UnrecognisedLines(std::int64_t lines)
{
    return QStringLiteral("#\n").repeated(lines);
}

// A<i>=1+2*3-4/5+...; : a name, '=', 49 numbers between 48 operators and ';'.
QString HundredTokenLines(std::int64_t lines)
{
    static constexpr char16_t Operators[] = u"+*-/";
    QString expression = QStringLiteral("=1");
    for (int number = 2; number <= 49; ++number)
        expression += Operators[(number - 2) % 4] + QString::number(number);
    expression += u";\n";
    QString text;
    for (std::int64_t line = 1; line <= lines; ++line)
        text += u'A' + QString::number(line) + expression;
    return text;
}

// Statements whose lines open and close a comment in turn: "{ A1=1;", "} A2=2;", ...
QString BraceLines(std::int64_t lines)
{
    QString text;
    for (std::int64_t line = 1; line <= lines; ++line)
        text += QStringLiteral("%1 A%2=%2;\n").arg(line % 2 == 1 ? u'{' : u'}').arg(line);
    return text;
}

// A line is coloured whole when it comes into view: on one long line every
// operation takes seconds to minutes.
constexpr std::array<TWorksheetShape, 6> Shapes = {{
    {"short_lines", 100000, 5, ShortLines},
    {"long_line", 100000, 1, LongLine},
    {"hash_line", 10000, 1, UnrecognisedLine},
    {"hash_lines", 10000, 5, UnrecognisedLines},
    {"hundred_tokens", 1000, 5, HundredTokenLines},
    {"braces", 10000, 5, BraceLines},
}};

} // namespace

std::span<const TWorksheetShape> WorksheetShapes()
{
    return Shapes;
}

void WriteProjectFile(const QString& path, const QString& text)
{
    const std::string bytes = Cp1251::fromUtf8(QString(text).replace(u'\n', QStringLiteral("\r\n")).toStdString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}
