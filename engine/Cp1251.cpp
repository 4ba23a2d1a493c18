/*
 * Converts whole strings between Windows-1251 and UTF-8 on top of the header's single-character
 * functions. The two-argument fromUtf8 does the decoding work and records what did not fit; the
 * other two callers decide whether that means a fallback or an exception.
 */
#include "engine/Cp1251.h"

namespace Cp1251 {

namespace {

void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // For U+0410 the two bytes are 0xC0 | 0x10 = 0xD0 and 0x80 | 0x10 = 0x90.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Three bytes suffice, as decode yields nothing above U+FFFF.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::string toUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char byte : text)
        appendUtf8(out, decode(static_cast<unsigned char>(byte)));
    return out;
}

Encoded fromUtf8(std::string_view utf8, char replacement)
{
    Encoded result;
    result.text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = readUtf8(utf8, at);
        const auto byte = step.codePoint ? encode(*step.codePoint) : std::nullopt;
        if (byte) {
            result.text += static_cast<char>(*byte);
        } else {
            // Taken before the append, the size is the replacement's own index.
            result.unencodable.push_back(result.text.size());
            result.text += replacement;
        }
        at += step.length;
    }
    return result;
}

char SingleCharacterOr(std::string_view utf8, char fallback)
{
    const Encoded encoded = fromUtf8(utf8, fallback);
    // The list is checked too, since a replaced character also leaves a text of length one.
    return encoded.text.size() == 1 && encoded.unencodable.empty() ? encoded.text[0] : fallback;
}

std::string fromUtf8(std::string_view utf8)
{
    Encoded result = fromUtf8(utf8, '?');
    if (!result.unencodable.empty())
        throw std::invalid_argument("text holds a character outside Windows-1251 at index "
                                    + std::to_string(result.unencodable.front()));
    return std::move(result.text);
}

} // namespace Cp1251
