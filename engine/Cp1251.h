// The Windows-1251 code page: the one codec between the engine's 8-bit text
// and Unicode at the program's edges (window, console runner, tests).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Cp1251 {

// Unicode code points of bytes 0x80 ... 0xFF. The undefined byte 0x98 maps to
// U+0098 so that every byte survives a round trip.
inline constexpr std::array<char32_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The code point of one Windows-1251 byte.
constexpr char32_t decode(unsigned char byte)
{
    return byte < 0x80 ? char32_t(byte) : HighHalf[byte - 0x80];
}

// The Windows-1251 byte of a code point, or nothing when the code page has none.
constexpr std::optional<unsigned char> encode(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<unsigned char>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F) // А ... я, the common case
        return static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
    for (std::size_t index = 0; index < HighHalf.size(); ++index)
        if (HighHalf[index] == codePoint)
            return static_cast<unsigned char>(0x80 + index);
    return std::nullopt;
}

// One code point read from UTF-8 text, and how many bytes it took; a malformed
// sequence reads as one byte with no code point.
struct Utf8Step {
    std::optional<char32_t> codePoint;
    std::size_t length;
};

template <typename Char>
constexpr Utf8Step readUtf8(std::basic_string_view<Char> text, std::size_t at)
{
    const unsigned lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return {std::nullopt, 1};
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
        const unsigned byte = static_cast<unsigned char>(text[at + next]);
        if ((byte & 0xC0) != 0x80)
            return {std::nullopt, 1};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {codePoint, length};
}

// A Windows-1251 text fixed at compile time, written in the source as UTF-8;
// a character outside the code page stops the build.
template <std::size_t Capacity>
struct FixedText {
    std::array<char, Capacity> bytes{};
    std::size_t length = 0;
    constexpr std::string_view view() const { return {bytes.data(), length}; }
    operator std::string() const { return std::string(view()); }
};

template <std::size_t Capacity>
consteval FixedText<Capacity> literal(const char8_t (&utf8)[Capacity])
{
    FixedText<Capacity> result;
    const std::u8string_view text(utf8, Capacity - 1);
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = readUtf8(text, at);
        const auto byte = step.codePoint ? encode(*step.codePoint) : std::nullopt;
        if (!byte)
            throw std::logic_error("character outside Windows-1251");
        result.bytes[result.length++] = static_cast<char>(*byte);
        at += step.length;
    }
    return result;
}

// Windows-1251 text as UTF-8.
std::string toUtf8(std::string_view text);

// UTF-8 text as Windows-1251. Every character the code page lacks, and every
// malformed byte, becomes `replacement` and is listed in `unencodable` by its
// character index in the result.
struct Encoded {
    std::string text;
    std::vector<std::size_t> unencodable;
};
Encoded fromUtf8(std::string_view utf8, char replacement);

// The one Windows-1251 character that the UTF-8 text `utf8` holds, or
// `fallback` when it holds none, several, or one the code page lacks.
char SingleCharacterOr(std::string_view utf8, char fallback);

// UTF-8 text as Windows-1251, for text known to lie inside the code page
// (tests, fixed messages); throws std::invalid_argument otherwise.
std::string fromUtf8(std::string_view utf8);

} // namespace Cp1251
