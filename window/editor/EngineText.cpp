/*
 * Turns the editor's text into the engine's bytes and maps engine indexes back to cursor
 * positions. EncodeEditorText and TCursorWalk both advance by StepAt, so the characters the walk
 * counts must equal the bytes the encoder appends: two for a line break, one for anything else. If
 * the two disagreed, positions after the difference would shift.
 */
#include "window/editor/EngineText.h"

#include "engine/Cp1251.h"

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

TEncodedText EncodeEditorText(const QString& rawText)
{
    TEncodedText encoded;
    std::string& bytes = encoded.bytes;
    bytes.reserve(2 * static_cast<std::size_t>(rawText.size())); // room for every character a line break
    for (int at = 0; at < rawText.size();) {
        const Step step = StepAt(rawText, at);
        if (IsLineBreak(rawText[at])) {
            bytes += "\r\n";
        } else {
            const char32_t codePoint = step.units == 2 ? QChar::surrogateToUcs4(rawText[at], rawText[at + 1])
                                                       : rawText[at].unicode();
            const auto byte = Cp1251::encode(codePoint);
            // Read before the byte is appended, bytes.size() is this character's own 0-based
            // index; the test for a negative value keeps the first such character.
            if (!byte && encoded.firstUnencodable < 0) {
                encoded.firstUnencodable = static_cast<qint64>(bytes.size());
                encoded.firstUnencodableCodePoint = codePoint;
            }
            bytes += byte ? static_cast<char>(*byte) : Unrecognised;
        }
        at += step.units;
    }
    return encoded;
}

std::string EngineText(const QString& rawText)
{
    return EncodeEditorText(rawText).bytes;
}

int CursorPositionOf(const QString& rawText, qint64 index)
{
    return TCursorWalk(rawText).positionOf(index);
}

int TCursorWalk::positionOf(qint64 index)
{
    // Resumes where the last call stopped and cannot go back. In "a\nb" index 2 falls inside the
    // CR LF: counted goes 0, 1, 3, and the position returned is 2, just before b.
    while (counted < index && at < rawText.size()) {
        const Step step = StepAt(rawText, at);
        counted += step.engineCharacters;
        at += step.units;
    }
    return at;
}
