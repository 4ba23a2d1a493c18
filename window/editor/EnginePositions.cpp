#include "window/editor/EnginePositions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// How many of `positions` lie before `end`.
int CountBefore(const std::vector<int>& positions, int end)
{
    return int(std::lower_bound(positions.begin(), positions.end(), end) - positions.begin());
}

// Drops the positions from `from` to `to` (exclusive) and moves those after by `shift`.
void Cut(std::vector<int>& positions, int from, int to, int shift)
{
    const auto first = std::lower_bound(positions.begin(), positions.end(), from);
    const auto last = std::lower_bound(first, positions.end(), to);
    std::for_each(last, positions.end(), [shift](int& position) { position += shift; });
    positions.erase(first, last);
}

} // namespace

TEnginePositions::TEnginePositions(QTextDocument* document) : document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &TEnginePositions::noteChange);
    findUneven(0, document->characterCount() - 1);
}

// Each line break before the place is one cursor position and two characters,
// each line separator one and two, each pair of surrogates wholly before it
// two and one.
TTextPlace TEnginePositions::placeOf(int position) const
{
    position = std::clamp(position, 0, document->characterCount() - 1);
    const QTextBlock block = document->findBlock(position);
    const int wholePairs = CountBefore(pairs, position - 1);
    TTextPlace place;
    place.line = block.blockNumber() + 1;
    place.column = position - block.position() - (wholePairs - CountBefore(pairs, block.position())) + 1;
    place.index = qint64(position) + block.blockNumber() + CountBefore(separators, position) - wholePairs;
    return place;
}

// The characters a change added are read, with the one before them, whose
// pair it may have completed or broken. A change of colours alone reports
// its characters as removed and added again: they are read anew.
void TEnginePositions::noteChange(int position, int charsRemoved, int charsAdded)
{
    const int from = std::max(position - 1, 0);
    for (std::vector<int>* positions : {&pairs, &separators})
        Cut(*positions, from, position + charsRemoved, charsAdded - charsRemoved);
    findUneven(from, position + charsAdded);
}

// Adds the uneven characters that start from `from` to `to`; a pair's second
// half may lie just after.
void TEnginePositions::findUneven(int from, int to)
{
    const int end = document->characterCount() - 1; // before the last block's break
    to = std::min(to, end);
    if (from >= to)
        return;
    // One character a position, a line break U+2029. The whole text comes
    // many times faster from the document than through a cursor.
    QString text;
    if (from == 0 && to == end) {
        text = document->toRawText();
    } else {
        QTextCursor range(document);
        range.setPosition(from);
        range.setPosition(std::min(to + 1, end), QTextCursor::KeepAnchor);
        text = range.selectedText();
    }
    std::vector<int> foundPairs;
    std::vector<int> foundSeparators;
    for (int at = 0; at < to - from; ++at) {
        if (text[at] == QChar::LineSeparator)
            foundSeparators.push_back(from + at);
        else if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            foundPairs.push_back(from + at);
    }
    for (auto [positions, found] : {std::pair{&pairs, &foundPairs}, std::pair{&separators, &foundSeparators}})
        positions->insert(std::lower_bound(positions->begin(), positions->end(), from), found->begin(), found->end());
}
