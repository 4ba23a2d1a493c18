#include "projectfile/ProjectLineBreaks.h"

#include <algorithm>


namespace {

// How many characters making every line break CR LF adds to `text`: one for
// each lone CR and each lone LF, that is every CR and LF but the two of each
// CR LF pair. Counted in blocks small enough for byte-wide counters, which
// the compiler turns into vector instructions: a worksheet of megabytes is
// counted in well under a millisecond.
std::size_t MissingBreakCharacters(const std::string& text)
{
    if (text.empty())
        return 0;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t last = text.size() - 1;
    std::size_t breaks = (bytes[last] == '\r') + (bytes[last] == '\n');
    std::size_t pairs = 0;
    constexpr std::size_t BlockSize = 255; // a byte-wide counter holds one count per byte
    for (std::size_t from = 0; from < last;) {
        const std::size_t to = std::min(last, from + BlockSize);
        unsigned char blockBreaks = 0;
        unsigned char blockPairs = 0;
        for (std::size_t at = from; at < to; ++at) {
            blockBreaks += (bytes[at] == '\r') + (bytes[at] == '\n');
            blockPairs += (bytes[at] == '\r') & (bytes[at + 1] == '\n');
        }
        breaks += blockBreaks;
        pairs += blockPairs;
        from = to;
    }
    return breaks - 2 * pairs;
}

} // namespace

void NormalizeProjectLineBreaks(std::string& text)
{
    // Most texts already use CR LF throughout and stay as they are.
    const std::size_t missing = MissingBreakCharacters(text);
    if (missing == 0)
        return;
    // In place, from the end: every character moves right by the breaks
    // still to be widened before it.
    std::size_t read = text.size();
    std::size_t write = read + missing;
    text.resize(write);
    while (read > 0) {
        const char c = text[--read];
        if (c == '\r' || c == '\n') {
            text[--write] = '\n';
            text[--write] = '\r';
            if (c == '\n' && read > 0 && text[read - 1] == '\r')
                --read;
        } else {
            text[--write] = c;
        }
    }
}
