#include "EditorText.h"

#include <QTextDocument>

#include "Cp1251.h"

namespace {

// A byte that starts no token and is no white space.
constexpr char Unrecognised = '?';

bool IsLineBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n';
}

// How many characters of the engine's text the character at `at` is, and how
// many UTF-16 units it takes.
struct Step {
    int engineCharacters;
    int units;
};

Step StepAt(const QString& rawText, int at)
{
    if (IsLineBreak(rawText[at]))
        return {2, 1};
    if (rawText[at].isHighSurrogate() && at + 1 < rawText.size() && rawText[at + 1].isLowSurrogate())
        return {1, 2};
    return {1, 1};
}

} // namespace

std::string EngineText(const QTextDocument& document)
{
    QString text = document.toRawText();
    text.replace(u'\n', QChar::ParagraphSeparator);
    text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return Cp1251::fromUtf8(text.toStdString(), Unrecognised).text;
}

qint64 EngineIndexOf(const QString& rawText, int position)
{
    qint64 index = 0;
    for (int at = 0; at < position && at < rawText.size();) {
        const Step step = StepAt(rawText, at);
        index += step.engineCharacters;
        at += step.units;
    }
    return index;
}

int CursorPositionOf(const QString& rawText, qint64 index)
{
    int at = 0;
    for (qint64 counted = 0; counted < index && at < rawText.size();) {
        const Step step = StepAt(rawText, at);
        counted += step.engineCharacters;
        at += step.units;
    }
    return at;
}
