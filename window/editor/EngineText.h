// The editor's text as the engine reads it and a project file holds it:
// Windows-1251 with every line break written as CR LF; and the editor's
// cursor position of a 0-based index into that text. (The other way round,
// TEnginePositions reads an index from its own line.)
#pragma once

#include <QString>

#include <string>

// An editor's whole text (QTextDocument::toRawText) in Windows-1251, every
// line break CR LF; each character the code page lacks is one unrecognised
// character, and the first is reported by its 0-based index in `bytes`
// (-1: none), so that a save can refuse it.
struct TEncodedText {
    std::string bytes;
    qint64 firstUnencodable = -1;
    char32_t firstUnencodableCodePoint = 0;
};
TEncodedText EncodeEditorText(const QString& rawText);

// An editor's whole text for the engine; positions count characters, as a
// character that Windows-1251 lacks is one byte too.
std::string EngineText(const QString& rawText);

// The cursor position in `rawText` of engine index `index`; clamped to the
// text, and an index inside a line break's CR LF goes after the break.
int CursorPositionOf(const QString& rawText, qint64 index);

// Cursor positions of engine indexes asked in ascending order, found in one
// walk over the text however many are asked.
class TCursorWalk {
public:
    explicit TCursorWalk(const QString& rawText) : rawText(rawText) {}
    // As CursorPositionOf; `index` is no smaller than the one asked before.
    int positionOf(qint64 index);

private:
    const QString& rawText;
    int at = 0;          // the cursor position reached
    qint64 counted = 0;  // the engine index of `at`
};
