/*
 * Converts text positions to line and column by moving a remembered line start forward or back, so
 * nearby queries rescan little.
 */
#include "cli/TextLocation.h"

bool TextLocator::breakEndsAt(std::size_t index) const
{
    if (text[index] == '\n')
        return true;
    // The CR of a CR LF does not end the break; its LF does, so the pair counts once.
    return text[index] == '\r' && (index + 1 == text.size() || text[index + 1] != '\n');
}

TextLocation TextLocator::at(std::int64_t position)
{
    const std::size_t index = position > 0 ? static_cast<std::size_t>(position - 1) : 0;
    while (index < lineStart) { // back one line: the break that ends it is at lineStart - 1
        --line;
        // Scanning resumes at the break itself, which the forward loop then counts again if
        // needed.
        scanned = lineStart - 1;
        lineStart = scanned;
        while (lineStart > 0 && !breakEndsAt(lineStart - 1))
            --lineStart;
    }
    for (; scanned < index && scanned < text.size(); ++scanned) {
        if (breakEndsAt(scanned)) {
            ++line;
            lineStart = scanned + 1;
        }
    }
    return {line, static_cast<std::int64_t>(index - lineStart) + 1};
}

std::string LocationPrefix(std::string_view file, TextLocation location)
{
    return std::string(file) + ":" + std::to_string(location.line) + ":" + std::to_string(location.column) + ": ";
}
