#include "ProjectLineBreaks.h"


namespace {

// How many characters making every line break CR LF adds to `text`: one for
// each lone CR and each lone LF.
std::size_t MissingBreakCharacters(const std::string& text)
{
    std::size_t missing = 0;
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
        missing += at + 1 == text.size() || text[at + 1] != '\n';
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        missing += at == 0 || text[at - 1] != '\r';
    return missing;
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
