// Plain-text search over an editor's whole text (QTextDocument::toRawText,
// whose indexes are the editor's cursor positions): the next or previous
// match from a position, going on from the other end when that end is
// reached, and every match for a replacement.
#pragma once

#include <QString>

#include <optional>
#include <vector>

enum class TSearchDirection { Forward, Backward };

struct TTextMatch {
    qsizetype start;
    bool wrapped; // found only by going on from the other end of the text
};

// Forward: the first match of `needle` that starts at `from` or later, else
// the first in the text. Backward: the last one that ends at `from` or
// earlier, else the last in the text. An empty needle matches nothing; the
// text is searched once whatever the outcome.
std::optional<TTextMatch> FindText(QStringView text, QStringView needle, qsizetype from, TSearchDirection direction,
                                   Qt::CaseSensitivity caseSensitivity);

// The starts of the matches of `needle`, left to right, none overlapping the
// one before it, as a replacement of all of them sees them.
std::vector<qsizetype> FindEveryMatch(QStringView text, QStringView needle, Qt::CaseSensitivity caseSensitivity);
