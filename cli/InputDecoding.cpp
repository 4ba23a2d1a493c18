/*
 * Turns the input's raw bytes into Windows-1251 text and sets how many bytes may be read for it.
 * DecodeInput turns away wide encodings first, then either passes the bytes through unchanged or
 * decodes them as UTF-8. In decoding, whatever has no Windows-1251 byte becomes '?' and gets a
 * message tied to its position.
 */
#include "cli/InputDecoding.h"

#include <cstdio>
#include <string_view>

#include "engine/Cp1251.h"
#include "engine/LemmPars.h"
#include "projectfile/WideEncoding.h"

namespace {

// A step that decodes a code point in its shortest form, outside the
// surrogates and within Unicode; anything else is a malformed byte.
bool WellFormed(const Cp1251::Utf8Step& step)
{
    if (!step.codePoint)
        return false;
    const char32_t codePoint = *step.codePoint;
    // Indexed by the step's length in bytes: a two-byte step that yields U+002F is below 0x80, so
    // it is refused as overlong.
    constexpr char32_t LeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= LeastOfLength[step.length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
    // The width is a minimum: U+03A9 fills four digits, while U+1F600 prints five.
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// "символ «Ω» (U+03A9) не входит в кодировку Windows-1251"
std::string OutsideCodePage(std::string_view utf8, char32_t codePoint)
{
    return "символ «" + std::string(utf8) + "» (U+" + Hex(codePoint, 4)
           + ") не входит в кодировку Windows-1251";
}

// "байт 0xFF не начинает символа UTF-8"
std::string MalformedByte(unsigned char byte)
{
    return "байт 0x" + Hex(byte, 2) + " не начинает символа UTF-8";
}

TDecodedInput DecodeUtf8(std::string_view utf8)
{
    TDecodedInput decoded;
    decoded.text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        Cp1251::Utf8Step step = Cp1251::readUtf8(utf8, at);
        if (!WellFormed(step))
            step = {std::nullopt, 1};
        const auto byte = step.codePoint ? Cp1251::encode(*step.codePoint) : std::nullopt;
        if (byte) {
            decoded.text += static_cast<char>(*byte);
        } else {
            // The index is taken before the '?' is appended, so it is that of the '?' itself: 1
            // for "aΩ".
            decoded.unencodable.push_back({decoded.text.size(), step.codePoint
                                                                    ? OutsideCodePage(utf8.substr(at, step.length), *step.codePoint)
                                                                    : MalformedByte(static_cast<unsigned char>(utf8[at]))});
            decoded.text += '?';
        }
        at += step.length;
    }
    return decoded;
}

// Where the first byte beyond ASCII is, or the end; a block at a time, so
// that an ASCII text, the common worksheet, is passed over at memory speed.
std::size_t FirstNonAscii(std::string_view bytes)
{
    constexpr std::size_t Block = 64;
    std::size_t at = 0;
    for (; at + Block <= bytes.size(); at += Block) {
        // The OR of the block has its top bit set if some byte in it does; the loop below then
        // finds which one, and also covers a tail shorter than a block.
        unsigned char any = 0;
        for (std::size_t i = 0; i < Block; ++i)
            any |= static_cast<unsigned char>(bytes[at + i]);
        if (any & 0x80)
            break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

bool LooksLikeUtf8(std::string_view bytes)
{
    std::size_t at = FirstNonAscii(bytes);
    // Pure ASCII reads the same in both encodings, so there is nothing to report.
    if (at == bytes.size())
        return false;
    while (at < bytes.size()) {
        const Cp1251::Utf8Step step = Cp1251::readUtf8(bytes, at);
        if (!WellFormed(step))
            return false;
        at += step.length;
    }
    return true;
}

} // namespace

TDecodedInput DecodeInput(std::string bytes, InputEncoding encoding)
{
    if (encoding != InputEncoding::Windows1251)
        if (const std::optional<std::string_view> wide = WideEncodingOf(bytes)) {
            TDecodedInput refused;
            refused.wideEncoding = wide;
            return refused;
        }
    const bool marked = std::string_view(bytes).starts_with(Utf8ByteOrderMark);
    if (encoding == InputEncoding::Windows1251 || (encoding == InputEncoding::Detect && !marked)) {
        TDecodedInput plain;
        // Must come before the move below, which gives the bytes away.
        plain.looksLikeUtf8 = encoding == InputEncoding::Detect && LooksLikeUtf8(bytes);
        plain.text = std::move(bytes);
        return plain;
    }
    return DecodeUtf8(std::string_view(bytes).substr(marked ? Utf8ByteOrderMark.size() : 0));
}

TSizeLimit InputSizeLimit(InputEncoding encoding)
{
    constexpr std::size_t Longest = LemmPars::LongestText;
    constexpr std::size_t LongestUtf8 = 3 * Longest;
    constexpr std::size_t LongestMarked = LongestUtf8 + Utf8ByteOrderMark.size();
    switch (encoding) {
    case InputEncoding::Windows1251:
        // Here a byte-order mark is ordinary text, three characters that count towards the limit.
        return {Longest, Longest};
    case InputEncoding::Utf8:
        return {LongestUtf8, LongestMarked};
    case InputEncoding::Detect:
        break;
    }
    // Detect reads unmarked input as Windows-1251, one byte a character, and only marked input as
    // UTF-8.
    return {Longest, LongestMarked};
}
