#include <gtest/gtest.h>

#include "ProjectLineBreaks.h"

namespace {

TEST(ProjectLineBreaks, MakesEveryBreakCrLf)
{
    struct Case {
        std::string text;
        std::string normalized;
    };
    const Case cases[] = {
        {"", ""},
        {"a\r\nb", "a\r\nb"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"\n\r", "\r\n\r\n"},
        {"\r\n\n\r\r\n", "\r\n\r\n\r\n\r\n"},
        {"a\r", "a\r\n"},
        {"x\r\ny\nz", "x\r\ny\r\nz"},
        {std::string("\0\n", 2), std::string("\0\r\n", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        std::string text = c.text;
        NormalizeProjectLineBreaks(text);
        EXPECT_EQ(text, c.normalized);
    }
}

} // namespace
