// The worksheet's bytes as the engine's Windows-1251 text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
};

// Windows-1251 bytes stay as they are; UTF-8 (asked for, or announced by a
// byte-order mark when `encoding` is Detect) is decoded, without the mark.
TDecodedInput DecodeInput(std::string bytes, InputEncoding encoding);
