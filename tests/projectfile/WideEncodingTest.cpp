/*
 * Checks that WideEncodingOf names UTF-16 or UTF-32, in either byte order, from a text's leading
 * bytes, and otherwise answers nothing.
 */
#include <gtest/gtest.h>

#include "projectfile/WideEncoding.h"

namespace {

using namespace std::string_view_literals;

TEST(WideEncoding, KnownByTheByteOrderMarkAlone)
{
    struct Case {
        std::string_view bytes;
        std::optional<std::string_view> encoding;
    };
    // FF FE opens two marks: followed by two zero bytes it means UTF-32, otherwise UTF-16, even
    // with nothing after it. The sv suffix keeps the zero bytes in the length.
    const Case cases[] = {
        {"\xFF\xFE" "X\0"sv, "UTF-16"},
        {"\xFE\xFF\0X"sv, "UTF-16"},
        {"\xFF\xFE\0\0X\0\0\0"sv, "UTF-32"},
        {"\0\0\xFE\xFF\0\0\0X"sv, "UTF-32"},
        {"\xFF\xFE"sv, "UTF-16"},
        // UTF-8's mark, plain text, a lone byte of a mark, marks further in.
        {"\xEF\xBB\xBFX = 1"sv, std::nullopt},
        {"X = 1"sv, std::nullopt},
        {"\xFF"sv, std::nullopt},
        {""sv, std::nullopt},
        {"X\xFF\xFE"sv, std::nullopt},
        {"\0\0\xFE"sv, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(WideEncodingOf(c.bytes), c.encoding);
    }
}

} // namespace
