// Where a cursor position of the worksheet editor lies in the engine's text,
// read from the position's own line. A cursor position counts a line break
// as one and a character outside the Basic Multilingual Plane as two, the
// engine the other way round; while the text holds no such character and no
// line separator inside a line, the lines before need no reading at all.
#pragma once

#include <QObject>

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
    // Whether a character that the two counts differ on may lie in the text:
    // only then do places cost a walk over the text before them.
    bool mayHoldUnevenCharacters() const { return uneven; }

private:
    void noteChange(int position, int charsRemoved, int charsAdded);

    QTextDocument* document;
    bool uneven = false; // a character outside the BMP or a line separator has come in since the text was last empty
};
