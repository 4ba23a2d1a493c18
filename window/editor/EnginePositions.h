// Where a cursor position of the worksheet editor lies in the engine's text,
// read from the position's own line. A cursor position counts a line break
// as one and a character outside the Basic Multilingual Plane as two, the
// engine the other way round; the few characters that count otherwise than
// one for one besides line breaks (those outside the BMP and line separators
// inside a line) are kept by position as the text changes, so that the lines
// before a place need no reading at all.
#pragma once

#include <QObject>

#include <vector>

class QTextDocument;

// A place in the text: its 1-based line and column, in characters as the
// engine counts them, and its 0-based index into the engine's text.
struct TTextPlace {
    int line = 1;
    int column = 1;
    qint64 index = 0;
    friend bool operator==(const TTextPlace&, const TTextPlace&) = default;
};

class TEnginePositions : public QObject {
    Q_OBJECT
public:
    // Follows `document`'s changes. The text edit changes its document as it
    // is destroyed: its owner deletes this first.
    explicit TEnginePositions(QTextDocument* document);

    // The place of cursor position `position`.
    TTextPlace placeOf(int position) const;
    // Whether the text holds a character outside the BMP or a line separator.
    bool holdsUnevenCharacters() const { return !pairs.empty() || !separators.empty(); }

private:
    void noteChange(int position, int charsRemoved, int charsAdded);
    void findUneven(int from, int to);

    QTextDocument* document;
    // Ascending cursor positions: of each surrogate pair's first half, of each line separator.
    std::vector<int> pairs;
    std::vector<int> separators;
};
