#include "LineBreaks.h"


void NormalizeLineBreaks(std::string& text)
{
    // Most texts already use CR LF throughout: find the first lone break
    // before building a new text.
    const std::size_t size = text.size();
    std::size_t at = 0;
    for (; at < size; ++at) {
        if (text[at] == '\r' && at + 1 < size && text[at + 1] == '\n')
            ++at;
        else if (text[at] == '\r' || text[at] == '\n')
            break;
    }
    if (at == size)
        return;
    std::string normalized;
    normalized.reserve(size + size / 8);
    normalized.append(text, 0, at);
    for (; at < size; ++at) {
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
