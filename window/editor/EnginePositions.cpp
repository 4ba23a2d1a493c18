#include "window/editor/EnginePositions.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

bool IsUneven(QChar c)
{
    return c.isSurrogate() || c == QChar::LineSeparator;
}

// How many more characters the engine counts than cursor positions before
// `end` in `line`: one for a line separator (the engine's CR LF), one less
// for a surrogate pair wholly before `end` (one character in two positions).
int EngineExcess(const QString& line, int end)
{
    int excess = 0;
    for (int at = 0; at < end; ++at) {
        if (line[at] == QChar::LineSeparator)
            ++excess;
        else if (line[at].isHighSurrogate() && at + 1 < end && line[at + 1].isLowSurrogate())
            --excess;
    }
    return excess;
}

// How many surrogate pairs lie wholly before `end` in `line`.
int PairsBefore(const QString& line, int end)
{
    int pairs = 0;
    for (int at = 0; at + 1 < end; ++at)
        if (line[at].isHighSurrogate() && line[at + 1].isLowSurrogate())
            ++pairs;
    return pairs;
}

} // namespace

TEnginePositions::TEnginePositions(QTextDocument* document) : document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &TEnginePositions::noteChange);
    noteChange(0, 0, document->characterCount());
}

// Each line break before the block is one cursor position and two characters.
TTextPlace TEnginePositions::placeOf(int position) const
{
    position = std::clamp(position, 0, document->characterCount() - 1);
    const QTextBlock block = document->findBlock(position);
    const QString line = block.text();
    const int inLine = position - block.position();
    TTextPlace place;
    place.line = block.blockNumber() + 1;
    place.column = inLine - PairsBefore(line, inLine) + 1;
    place.index = block.position() + block.blockNumber() + inLine;
    if (uneven) {
        for (QTextBlock before = document->begin(); before != block; before = before.next())
            place.index += EngineExcess(before.text(), before.length() - 1);
        place.index += EngineExcess(line, inLine);
    }
    return place;
}

// Only the added characters are read; a text made anew or emptied starts
// even again.
void TEnginePositions::noteChange(int position, int, int charsAdded)
{
    if (position == 0 && charsAdded >= document->characterCount() - 1)
        uneven = false;
    const int end = position + charsAdded;
    for (QTextBlock block = document->findBlock(position); !uneven && block.isValid() && block.position() < end;
         block = block.next()) {
        const QString line = block.text();
        const int from = std::max(position - block.position(), 0);
        const int to = std::min(end - block.position(), int(line.size()));
        uneven = std::any_of(line.begin() + std::min(from, to), line.begin() + to, IsUneven);
    }
}
