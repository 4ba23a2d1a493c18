/*
 * Runs a table of texts through NormalizeProjectLineBreaks and checks that a CR LF pair stays
 * whole while a lone CR or LF becomes one.
 */
#include <gtest/gtest.h>

#include "projectfile/ProjectLineBreaks.h"

namespace {

std::string RepeatedCrLf(std::size_t count)
{
    std::string breaks;
    for (std::size_t n = 0; n < count; ++n)
        breaks += "\r\n";
    return breaks;
}

TEST(ProjectLineBreaks, MakesEveryBreakCrLf)
{
    struct Case {
        std::string text;
        std::string normalized;
    };
    // Only a CR directly before an LF forms a pair, so "\r\n\n\r\r\n" holds four breaks: pair, LF,
    // CR, pair. The zero-byte case passes its length because a plain literal would end there.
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
        // Breaks are counted in blocks of 255 characters: pairs and lone breaks on their edges.
        {std::string(254, 'x') + "\r\n" + std::string(253, 'y') + "\r\n\n" + std::string(600, '\n'),
         std::string(254, 'x') + "\r\n" + std::string(253, 'y') + "\r\n\r\n" + RepeatedCrLf(600)},
        {std::string(255, '\r'), RepeatedCrLf(255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        // The call rewrites its argument, so each const case is copied first.
        std::string text = c.text;
        NormalizeProjectLineBreaks(text);
        EXPECT_EQ(text, c.normalized);
    }
}

} // namespace
