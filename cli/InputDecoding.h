// The worksheet's bytes as the engine's Windows-1251 text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/InputBytes.h"
#include "cli/Options.h"

// A character of the input that Windows-1251 cannot hold, or a byte that
// begins no UTF-8 character.
struct TUnencodable {
    std::size_t index;   // 0-based, in the decoded text
    std::string meaning; // what it is, in Russian, UTF-8
};

struct TDecodedInput {
    std::string text; // Windows-1251; each unencodable character is one '?'
    std::vector<TUnencodable> unencodable;
    // "UTF-16" or "UTF-32": the input is in that form, and no text is read.
    std::optional<std::string_view> wideEncoding;
    // The input, read as Windows-1251 without being told so, is valid UTF-8
    // beyond ASCII: most likely a UTF-8 text, whose positions shift.
    bool looksLikeUtf8 = false;
};

// Windows-1251 bytes stay as they are; UTF-8 (asked for, or announced by a
// byte-order mark when `encoding` is Detect) is decoded, without the mark.
// A UTF-16 or UTF-32 byte-order mark is refused unless Windows-1251 is asked for.
TDecodedInput DecodeInput(std::string bytes, InputEncoding encoding);

// The most bytes an input in `encoding` may have: a text of the engine's
// longest, each character of it three bytes in UTF-8 at most.
TSizeLimit InputSizeLimit(InputEncoding encoding);
