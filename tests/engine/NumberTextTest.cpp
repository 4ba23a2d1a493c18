/*
 * Holds the two directions between text and numbers to fixed tables: TextToNumber, which returns
 * whether it accepts a text and hands back a long double, and NumberToText, which writes a double.
 * Both follow the global DecimalSeparator, so a test that changes it does so before the call.
 * TokenRules::ReadNumber takes the separator as an argument instead, and is compared with
 * NumberEnd for where a literal ends and with TextToNumber for its value.
 */
#include "engine/TokenRules.h"
#include "tests/engine/EngineTest.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using namespace LemmPars;

namespace {

class NumberText : public EngineTest {};

// A text written with '.' as it reads with `separator` in place of every '.'.
std::string WithSeparator(std::string text, char separator)
{
    // The text is taken by value, so the table's row stays as it was for the pass with the other
    // separator.
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

struct ReadCase {
    const char* text; // written with '.' for the separator
    bool accepted;
    // Rejected rows leave this out; the test then compares with its preset instead.
    long double value = 0;
};

TEST_F(NumberText, ReadsLiteralsWithEitherSeparator)
{
    // An exponent mark with no digits after it counts as exponent zero, so "1E-" gives 1, but a
    // mark with nothing before it fails, as in "E5". Blanks are skipped around a literal, not
    // inside it.
    const std::vector<ReadCase> cases = {
        {"2.5", true, 2.5L},
        {".5", true, 0.5L},
        {"2.", true, 2.0L},
        {".", true, 0.0L},
        {"1E3", true, 1000.0L},
        {"1e+3", true, 1000.0L},
        {"1E", true, 1.0L},
        {"1E-", true, 1.0L},
        {"  -2.5  ", true, -2.5L},
        {"+7", true, 7.0L},
        {"0.0001", true, 0.0001L},
        {"12.5e-1", true, 1.25L},
        {"007", true, 7.0L},
        {"2x", false},
        {"+", false},
        {"", false},
        {"E5", false},
        {"1 2", false},
        {"1E10000", false},  // a fifth exponent digit is never read
        {"1E5000", false},   // 500 stops the exponent before its fourth digit
        {"1.2E4932", false}, // beyond the 80-bit range
        {"1E4999", false},
        {"-1E4999", false},
    };
    for (const char separator : {'.', ','}) {
        DecimalSeparator = separator;
        for (const ReadCase& c : cases) {
            const std::string text = WithSeparator(c.text, separator);
            SCOPED_TRACE(text);
            // No row expects -123, so finding it afterwards shows that a rejected text wrote
            // nothing.
            long double value = -123;
            ASSERT_EQ(TextToNumber(text, value), c.accepted);
            EXPECT_EQ(value, c.accepted ? c.value : -123) << "a rejected text leaves the value alone";
        }
    }
}

TEST_F(NumberText, RejectsTheOtherSeparator)
{
    long double value = 0;
    DecimalSeparator = ',';
    // The text is refused as a whole; it is not read as 2 up to the foreign separator.
    EXPECT_FALSE(TextToNumber("2.5", value));
    DecimalSeparator = '.';
    EXPECT_FALSE(TextToNumber("2,5", value));
}

TEST_F(NumberText, RoundsLikeTheNearest64BitFloat)
{
    struct Case {
        const char* text;
        double value;
    };
    // Each value is rounded twice, from decimal to long double and then by the cast to double, and
    // must land on the double of the literal beside it. Too small a number is accepted as 0, as
    // 1E-4999 shows, while 1E4999 is refused; with a zero before the exponent even 0E4999 passes.
    // No separator is set here, so the rows need '.' in force at the start.
    const std::vector<Case> cases = {
        {"0.1", 0.1},
        {"0.3", 0.3},
        {"3.141592653589793", 3.141592653589793},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.1000000000000000000000000001", 0.1},
        {"1.7976931348623157E308", DBL_MAX},
        {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072014E-308", DBL_MIN},
        {"1E-4999", 0.0},
        {"1E-400", 0.0},
        {"0E4999", 0.0},
        {"100000000000000000000000000000000000000000000000000", 1e50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        long double value = 0;
        ASSERT_TRUE(TextToNumber(c.text, value));
        EXPECT_EQ(static_cast<double>(value), c.value);
    }
}

// The engine reads the common forms of a literal itself: it must end a
// number where the rule of numbers ends it, accept what TextToNumber accepts
// and give the same value, bit for bit.
TEST_F(NumberText, LiteralsReadAtOnceAgreeWithTextToNumber)
{
    // These do not go through WithSeparator: each pass also meets literals with the foreign
    // separator. Some exponents have more digits than a 32-bit integer can hold.
    const char* const texts[] = {
        "0", "7", "0.25", "2,5", "5.", "5,", ".", ",", ",5", "1.2.3", "1,2,3", "0000000000000000000001",
        "1234567890123456789", "12345678901234567890", "9999999999999999999.9", "0.1000000000000000000000000001",
        "1.5E-3", "2e1", "1.25E0", "3E+2", "1E", "1E+", "1e-", "E5", "1E0005", "1E-0027", "1E27", "1E28",
        "1.5E-27", "1E00000", "9e4444444444", "9e9222222222222222222222222222279", "1E400", "1E-400",
        "1.5E-3x", "2x", "1e5e5", "1E--5", "1E+-5", "0E4999", "0.000E5", ",E5", "1\n2", "1\t",
    };
    for (const char separator : {'.', ','}) {
        DecimalSeparator = separator;
        for (const char* const text : texts) {
            SCOPED_TRACE(std::string(text) + " with the separator " + separator);
            const auto length = static_cast<std::int32_t>(std::strlen(text));
            const TokenRules::TNumber number = TokenRules::ReadNumber(text, 0, length, separator);
            const std::int32_t end = TokenRules::NumberEnd([text](std::int32_t at) { return text[at]; },
                                                           [text](std::int32_t at) { return TokenRules::ClassOf(text[at]); },
                                                           0, length);
            ASSERT_EQ(number.End, end);
            long double expected = -123;
            // Only the part before the common end is converted, since the literal may stop short
            // of the text.
            const bool accepted = TextToNumber(std::string_view(text, static_cast<std::size_t>(end)), expected);
            ASSERT_EQ(number.Converted, accepted);
            if (accepted) {
                // The 80-bit value fills 10 bytes; the rest of a long double is padding with no
                // defined content, so comparing sizeof bytes could fail for equal values.
                EXPECT_EQ(std::memcmp(&number.Value, &expected, 10), 0)
                    << static_cast<double>(number.Value) << " " << static_cast<double>(expected);
            }
        }
    }
}

TEST_F(NumberText, ConvertsBeyondDoubleButNotBeyond80Bits)
{
    long double value = 0;
    ASSERT_TRUE(TextToNumber("1E400", value));
    EXPECT_TRUE(std::isinf(static_cast<double>(value))) << "1E400 overflows only when stored";
    // The largest 80-bit value is about 1.19E4932, so this fits while the 1.2E4932 of the first
    // table does not.
    ASSERT_TRUE(TextToNumber("1E4932", value));
    EXPECT_GT(value, 9e4931L);
}

struct WriteCase {
    double value;
    const char* text; // written with '.' for the separator
};

TEST_F(NumberText, WritesFifteenSignificantDigits)
{
    // Rounding to 15 digits comes before the choice of form, and trailing zeros are dropped:
    // 1.4142135623730951 rounds to 1.41421356237310 and is written 1.4142135623731. Plain form
    // reaches down to 0.0001 and up to 15 whole digits; 0.00001 and 1e15 take an exponent. Zero
    // and NaN lose their sign, infinity keeps it.
    const std::vector<WriteCase> cases = {
        {100, "100"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1e15, "1E15"},
        {1.25e15, "1.25E15"},
        {-0.5, "-0.5"},
        {3.141592653589793, "3.14159265358979"},
        {DBL_MAX, "1.79769313486232E308"},
        {0.0, "0"},
        {-0.0, "0"},
        {999999999999999, "999999999999999"},
        {9999999999999998, "1E16"}, // rounding carries into a new digit
        {123456789012345678.0, "1.23456789012346E17"},
        {1234.5, "1234.5"},
        {0.001, "0.001"},
        {-1.5e-10, "-1.5E-10"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {1.4142135623730951, "1.4142135623731"},
        // 2.4210724937694449998...: its 18 digits end in 500, so the 16th digit
        // rounds the 15th up although the value lies below the midpoint.
        {2.421072493769445, "2.42107249376945"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {HUGE_VAL, "INF"},
        {-HUGE_VAL, "-INF"},
    };
    for (const char separator : {'.', ','}) {
        DecimalSeparator = separator;
        for (const WriteCase& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(NumberToText(c.value), WithSeparator(c.text, separator));
        }
    }
}

} // namespace
