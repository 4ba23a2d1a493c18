// Worksheets saved in a wide Unicode form (UTF-16 or UTF-32, the "Unicode" of
// Windows' editors), known by their byte-order mark. Read byte by byte, such
// a file would give a syntax error at every other character.
#pragma once

#include <optional>
#include <string_view>

// "UTF-16" or "UTF-32" when `bytes` start with that form's byte-order mark
// (either byte order); otherwise nothing.
std::optional<std::string_view> WideEncodingOf(std::string_view bytes);
