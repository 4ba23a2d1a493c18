/*
 * Checks the conversion between UTF-8 and the one-byte code page in both directions. The whole
 * table is tested by a round trip and against iconv, then chosen characters, and last what happens
 * to text the code page cannot hold: a replacement with a report, an exception or a fallback
 * character.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include "engine/Cp1251.h"

namespace {

TEST(Cp1251, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const Cp1251::Encoded back = Cp1251::fromUtf8(Cp1251::toUtf8(all), '?');
    EXPECT_TRUE(back.unencodable.empty());
    EXPECT_EQ(back.text, all);
}

// The table against an independent one: glibc's CP1251 converter, byte by
// byte. A round trip alone would pass with two entries swapped.
TEST(Cp1251, AgreesWithTheCLibraryOnEveryByte)
{
    const iconv_t converter = iconv_open("UTF-32LE", "CP1251");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "iconv has no CP1251 converter";
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 0x98)
            continue; // undefined in the code page; the codec keeps it as U+0098
        SCOPED_TRACE(byte);
        // iconv advances the pointers and lowers the counts it is given, so they are set up anew
        // for each byte.
        char in = static_cast<char>(byte);
        unsigned char out[4] = {};
        char* inAt = &in;
        char* outAt = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inAt, &inLeft, &outAt, &outLeft), static_cast<std::size_t>(-1));
        // UTF-32LE names its byte order, so no byte order mark is written and one character fills
        // the four bytes exactly.
        ASSERT_EQ(outLeft, 0u);
        // Put together byte by byte, the value does not depend on the host's byte order: 0xC6
        // gives 16 04 00 00, which is U+0416.
        const char32_t expected = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
        EXPECT_EQ(Cp1251::decode(static_cast<unsigned char>(byte)), expected);
        EXPECT_EQ(Cp1251::encode(expected), static_cast<unsigned char>(byte));
    }
    iconv_close(converter);
}

TEST(Cp1251, MapsCyrillicAndSymbols)
{
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"Ж", "\xC6"}, {"я", "\xFF"}, {"А", "\xC0"}, {"Ё", "\xA8"}, {"ё", "\xB8"},
        {"№", "\xB9"}, {"€", "\x88"}, {"«»", "\xAB\xBB"}, {"\u0098", "\x98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Cp1251::fromUtf8(c.utf8), c.bytes);
        EXPECT_EQ(Cp1251::toUtf8(c.bytes), c.utf8);
    }
}

TEST(Cp1251, ReportsEveryCharacterItCannotEncode)
{
    // "A", a character outside the Basic Multilingual Plane, "Ω", a malformed byte, "Б"
    const Cp1251::Encoded encoded = Cp1251::fromUtf8("A\xF0\x9F\x98\x80\xCE\xA9\xFF\xD0\x91", '?');
    EXPECT_EQ(encoded.text, "A???\xC1");
    // These are indexes into the encoded text, not into the UTF-8 input, where the same three
    // characters start at bytes 1, 5 and 7.
    EXPECT_EQ(encoded.unencodable, (std::vector<std::size_t>{1, 2, 3}));
    // Without a replacement character the same "Ω" is an error instead of a '?'.
    EXPECT_THROW(Cp1251::fromUtf8("\xCE\xA9"), std::invalid_argument);
}

TEST(Cp1251, SingleCharacterOrFallback)
{
    EXPECT_EQ(Cp1251::SingleCharacterOr(",", '.'), ',');
    EXPECT_EQ(Cp1251::SingleCharacterOr("\u066B", '.'), '.') << "the Arabic decimal separator is not in the code page";
    EXPECT_EQ(Cp1251::SingleCharacterOr("", '.'), '.');
    EXPECT_EQ(Cp1251::SingleCharacterOr(",,", '.'), '.');
    // Length counts in characters, not bytes: "·" takes two bytes in UTF-8 and is still a single
    // character.
    EXPECT_EQ(Cp1251::SingleCharacterOr("·", '.'), '\xB7');
}

TEST(Cp1251, FixedTextsAreEncodedAtCompileTime)
{
    constexpr auto text = Cp1251::literal(u8"Ошибка!");
    // The UTF-8 literal has 13 bytes, two for each of the six letters and one for '!'; encoded,
    // each character takes one.
    static_assert(text.view().size() == 7);
    EXPECT_EQ(text.view(), "\xCE\xF8\xE8\xE1\xEA\xE0!");
}

} // namespace
