#include "cli/InputDecoding.h"

#include <cstdio>
#include <string_view>

#include "engine/Cp1251.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A step that decodes a code point in its shortest form, outside the
// surrogates and within Unicode; anything else is a malformed byte.
bool WellFormed(const Cp1251::Utf8Step& step)
{
    if (!step.codePoint)
        return false;
    const char32_t codePoint = *step.codePoint;
    constexpr char32_t LeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= LeastOfLength[step.length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

std::string Hex(unsigned value, int digits)
{
    char text[16];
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
            decoded.unencodable.push_back({decoded.text.size(), step.codePoint
                                                                    ? OutsideCodePage(utf8.substr(at, step.length), *step.codePoint)
                                                                    : MalformedByte(static_cast<unsigned char>(utf8[at]))});
            decoded.text += '?';
        }
        at += step.length;
    }
    return decoded;
}

} // namespace

TDecodedInput DecodeInput(std::string bytes, InputEncoding encoding)
{
    const bool marked = std::string_view(bytes).starts_with(ByteOrderMark);
    if (encoding == InputEncoding::Windows1251 || (encoding == InputEncoding::Detect && !marked))
        return {std::move(bytes), {}};
    return DecodeUtf8(std::string_view(bytes).substr(marked ? ByteOrderMark.size() : 0));
}
