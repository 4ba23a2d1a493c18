#include "window/editor/TextSearch.h"

#include <algorithm>

namespace {

// Searching backward reads the text forward a window at a time, from the
// end: QStringView::lastIndexOf without case is several times slower than
// indexOf, which a huge worksheet feels with every key typed.
constexpr qsizetype BackwardWindow = 64 * 1024;

// The start of the last match in `text` that ends at `end` or earlier; -1: none.
qsizetype LastMatchEndingBy(QStringView text, QStringView needle, qsizetype end, Qt::CaseSensitivity caseSensitivity)
{
    // Each window is wider than the needle, so that the next one ends earlier.
    qsizetype window = std::max(BackwardWindow, 2 * needle.size());
    while (end >= needle.size()) {
        const qsizetype begin = std::max<qsizetype>(0, end - window);
        const QStringView slice = text.sliced(begin, end - begin);
        qsizetype last = -1;
        for (qsizetype at = slice.indexOf(needle, 0, caseSensitivity); at >= 0;
             at = slice.indexOf(needle, at + 1, caseSensitivity))
            last = at;
        if (last >= 0)
            return begin + last;
        if (begin == 0)
            break;
        end = begin + needle.size() - 1; // what starts before the slice and ends in it
        window *= 2;
    }
    return -1;
}

} // namespace

std::optional<TTextMatch> FindText(QStringView text, QStringView needle, qsizetype from, TSearchDirection direction,
                                   Qt::CaseSensitivity caseSensitivity)
{
    if (needle.isEmpty() || needle.size() > text.size())
        return std::nullopt;
    from = std::clamp<qsizetype>(from, 0, text.size());
    // The second pass reads only what the first did not: a miss costs one reading.
    const qsizetype overlap = needle.size() - 1;
    if (direction == TSearchDirection::Forward) {
        if (const qsizetype at = text.indexOf(needle, from, caseSensitivity); at >= 0)
            return TTextMatch{at, false};
        const qsizetype at = text.first(std::min(text.size(), from + overlap)).indexOf(needle, 0, caseSensitivity);
        return at >= 0 ? std::optional(TTextMatch{at, true}) : std::nullopt;
    }
    if (const qsizetype at = LastMatchEndingBy(text, needle, from, caseSensitivity); at >= 0)
        return TTextMatch{at, false};
    const qsizetype rest = std::max<qsizetype>(0, from - overlap);
    const qsizetype at = LastMatchEndingBy(text.sliced(rest), needle, text.size() - rest, caseSensitivity);
    return at >= 0 ? std::optional(TTextMatch{rest + at, true}) : std::nullopt;
}

std::vector<qsizetype> FindEveryMatch(QStringView text, QStringView needle, Qt::CaseSensitivity caseSensitivity)
{
    std::vector<qsizetype> starts;
    if (needle.isEmpty())
        return starts;
    for (qsizetype at = text.indexOf(needle, 0, caseSensitivity); at >= 0;
         at = text.indexOf(needle, at + needle.size(), caseSensitivity))
        starts.push_back(at);
    return starts;
}
