// The editor's text as the engine sees it: Windows-1251 with every line break
// written as CR LF, and the mapping between the editor's cursor positions and
// 0-based indexes into that text.
#pragma once

#include <QString>

#include <string>

// An editor's whole text (QTextDocument::toRawText) in Windows-1251, every
// line break CR LF; each character the code page lacks is `replacement`, and
// the first is reported by its 0-based index in `bytes` (-1: none).
struct TEncodedDocument {
    std::string bytes;
    qint64 firstUnencodable = -1;
    char32_t firstUnencodableCodePoint = 0;
};
TEncodedDocument EncodeDocument(const QString& rawText, char replacement);

// An editor's whole text for the engine. A character that Windows-1251 lacks
// becomes one unrecognised character, so positions still count characters.
std::string EngineText(const QString& rawText);

// The index into the engine's text of cursor position `position` in
// `rawText` (QTextDocument::toRawText): a line break counts two, a character
// outside the Basic Multilingual Plane one.
qint64 EngineIndexOf(const QString& rawText, int position);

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
