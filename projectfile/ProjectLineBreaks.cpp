#include "ProjectLineBreaks.h"


namespace {

// True when every CR of `text` is followed by LF and every LF follows a CR.
bool AllBreaksAreCrLf(const std::string& text)
{
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 2))
        if (at + 1 == text.size() || text[at + 1] != '\n')
            return false;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        if (at == 0 || text[at - 1] != '\r')
            return false;
    return true;
}

} // namespace

void NormalizeProjectLineBreaks(std::string& text)
{
    // Most texts already use CR LF throughout and need no new copy.
    if (AllBreaksAreCrLf(text))
        return;
    const std::size_t size = text.size();
    std::string normalized;
    normalized.reserve(size + size / 8);
    for (std::size_t at = 0; at < size; ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            normalized += "\r\n";
            if (c == '\r' && at + 1 < size && text[at + 1] == '\n')
                ++at;
        } else {
            normalized += c;
        }
    }
    text = std::move(normalized);
}
