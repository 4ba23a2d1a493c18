// Line and column of a position in a worksheet text, as editors and
// compilers name a place: FILE:LINE:COLUMN.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TextLocation {
    std::int64_t line = 1;   // 1-based
    std::int64_t column = 1; // 1-based, in characters from the line's start
};

// Finds the line and column of 1-based positions in one text. A line break
// (CR LF, a lone CR or a lone LF) ends the line it follows, so a position on
// a line's CR is that line's length + 1; a position past the end continues
// the last line. The locator keeps its place between calls: positions given
// in about text order walk the text once.
class TextLocator {
public:
    explicit TextLocator(std::string_view text) : text(text) {}
    TextLocation at(std::int64_t position);

private:
    bool breakEndsAt(std::size_t index) const; // text[index] is the last character of a line break
    std::string_view text;
    std::size_t lineStart = 0; // index of the first character of the current line
    std::size_t scanned = 0;   // no line break ends in [lineStart, scanned)
    std::int64_t line = 1;     // the current line's number
};

// "FILE:LINE:COLUMN: ", the prefix of a message that names a place in FILE.
std::string LocationPrefix(std::string_view file, TextLocation location);
