/*
 * Checks how one-based positions in a text map to one-based lines and columns. Each case table
 * runs through a single locator, so the order of its rows is also the order of the queries.
 */
#include <gtest/gtest.h>

#include "cli/TextLocation.h"

namespace {

struct Case {
    std::int64_t position;
    std::int64_t line;
    std::int64_t column;
};

void ExpectLocations(std::string_view text, const std::vector<Case>& cases)
{
    TextLocator locator(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const TextLocation location = locator.at(c.position);
        EXPECT_EQ(location.line, c.line);
        EXPECT_EQ(location.column, c.column);
    }
}

// "ab" CR LF "cd" CR "ef" LF "gh": every form of line break once.
constexpr std::string_view Mixed = "ab\r\ncd\ref\ngh";

TEST(TextLocation, EachLineBreakEndsItsLine)
{
    ExpectLocations(Mixed, {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4}, {5, 2, 1}, {7, 2, 3}, {8, 3, 1}, {10, 3, 3},
                            {11, 4, 1}, {12, 4, 2}, {13, 4, 3}, {14, 4, 4}});
}

TEST(TextLocation, PositionsInAnyOrder)
{
    ExpectLocations(Mixed, {{12, 4, 2}, {1, 1, 1}, {8, 3, 1}, {5, 2, 1}, {14, 4, 4}, {3, 1, 3}, {11, 4, 1}, {4, 1, 4}});
}

TEST(TextLocation, EmptyTextsAndTrailingBreaks)
{
    ExpectLocations("", {{1, 1, 1}, {2, 1, 2}});
    ExpectLocations("a\r", {{2, 1, 2}, {3, 2, 1}, {1, 1, 1}});
    ExpectLocations("\n\n", {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 3, 2}, {1, 1, 1}});
}

TEST(TextLocation, PrefixNamesFileLineAndColumn)
{
    EXPECT_EQ(LocationPrefix("<stdin>", {12, 3}), "<stdin>:12:3: ");
}

} // namespace
