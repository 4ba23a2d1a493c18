/*
 * Checks how ScanToken cuts a text into tokens, one a call, leaving the result in the globals
 * Token and ScanPos. A call with true starts at the given position, and calls with false go on
 * from where the last one stopped, so the order of calls matters. ScanAll drives this loop and
 * copies Token after each call, because the next one overwrites it. Positions start at 1 and count
 * Cp1251 characters, one byte each, while the tables are written in UTF-8 and converted on the
 * way.
 */
#include "tests/engine/EngineTest.h"

using namespace LemmPars;

namespace {

struct ScannedToken {
    std::uint8_t kind;
    std::string text; // UTF-8
    std::int32_t start;
    std::int32_t end = -1; // -1: not checked (one-character tokens leave it alone)
    bool badNumber = false;
};

// Scans `text` to its end token, the way Translate calls the scanner.
std::vector<ScannedToken> ScanAll(const std::string& text)
{
    std::vector<ScannedToken> tokens;
    ScanToken(text, true, 1);
    // The limit ends the loop even if the scanner never reaches its end token; the caller's
    // comparison of sizes then fails instead of the test hanging.
    for (int guard = 0; guard < 1000; ++guard) {
        // Copied before the check for skEnd, so the end token is part of the list.
        tokens.push_back({Token.Kind, Cp1251::toUtf8(Token.Text), Token.StartPos, Token.EndPos, Token.BadNumber});
        if (Token.Kind == skEnd)
            break;
        // With false the 1 is not used as a start, or the first token would come back each time.
        ScanToken(text, false, 1);
    }
    return tokens;
}

struct Case {
    const char* name;
    // A std::string and not a plain pointer, since the rows with NUL need a length given apart
    // from the content.
    std::string text; // UTF-8
    std::vector<ScannedToken> tokens;
};

class Scanner : public EngineTest {};

TEST_F(Scanner, SplitsTextIntoTokens)
{
    // The first character decides the kind: a digit or ',' begins a number, '.' does not. That is
    // why '-' stays inside "1e-5" but splits "XE-1", which began as a name. An end token keeps the
    // text of the token before it and stands at the length plus 1, so "X  \r\n" with 5 characters
    // gives 6; the row "X {" gives 5 for 3 characters.
    const std::vector<Case> cases = {
        {"comments in a row", "{a}{b} X", {{skIdent, "X", 8, 8}, {skEnd, "X", 9}}},
        {"no nesting", "{ { } }", {{skUnknown, "}", 7}, {skEnd, "}", 8}}},
        {"comment ends a name", "X{note}=1",
         {{skIdent, "X", 1, 1}, {skOperator, "=", 8}, {skNumber, "1", 9, 9}, {skEnd, "1", 10}}},
        {"bad number is one token", "2x", {{skNumber, "2x", 1, 2, true}, {skEnd, "2x", 3}}},
        {"period inside a name", "x.y", {{skIdent, "x.y", 1, 3}, {skEnd, "x.y", 4}}},
        {"hash inside a name", "a#b", {{skIdent, "a#b", 1, 3}, {skEnd, "a#b", 4}}},
        {"leading period", ".5", {{skUnknown, ".", 1}, {skNumber, "5", 2, 2}, {skEnd, "5", 3}}},
        {"tab starts no token", "\tX", {{skUnknown, "\t", 1}, {skIdent, "X", 2, 2}, {skEnd, "X", 3}}},
        {"tab extends a name", "X\t", {{skIdent, "X\t", 1, 2}, {skEnd, "X\t", 3}}},
        {"bare LF joins tokens", "1\nY", {{skNumber, "1\nY", 1, 3, true}, {skEnd, "1\nY", 4}}},
        {"CR LF ends a token", "1\r\nY", {{skNumber, "1", 1, 1}, {skIdent, "Y", 4, 4}, {skEnd, "Y", 5}}},
        {"E-5 is three tokens", "E-5",
         {{skIdent, "E", 1, 1}, {skOperator, "-", 2}, {skNumber, "5", 3, 3}, {skEnd, "5", 4}}},
        {"XE-1 is three tokens", "XE-1",
         {{skIdent, "XE", 1, 2}, {skOperator, "-", 3}, {skNumber, "1", 4, 4}, {skEnd, "1", 5}}},
        {"exponent sign stays", "2E+3", {{skNumber, "2E+3", 1, 4}, {skEnd, "2E+3", 5}}},
        {"1e-5 is one number", "1e-5", {{skNumber, "1e-5", 1, 4}, {skEnd, "1e-5", 5}}},
        {"1-5 is three tokens", "1-5",
         {{skNumber, "1", 1, 1}, {skOperator, "-", 2}, {skNumber, "5", 3, 3}, {skEnd, "5", 4}}},
        {"cyrillic starts no token", "Ж = 1",
         {{skUnknown, "Ж", 1}, {skOperator, "=", 3}, {skNumber, "1", 5, 5}, {skEnd, "1", 6}}},
        {"cyrillic inside a name", "XЖ", {{skIdent, "XЖ", 1, 2}, {skEnd, "XЖ", 3}}},
        {"trailing blanks", "X  \r\n", {{skIdent, "X", 1, 1}, {skEnd, "X", 6}}},
        {"NUL is white space", std::string("X\0\0Y", 4),
         {{skIdent, std::string("X\0\0Y", 4), 1, 4}, {skEnd, std::string("X\0\0Y", 4), 5}}},
        {"NUL between tokens", std::string("\0Y", 2), {{skIdent, "Y", 2, 2}, {skEnd, "Y", 3}}},
        {"unclosed comment", "X {rest", {{skIdent, "X", 1, 1}, {skEnd, "X", 8}}},
        {"brace at the end", "X {", {{skIdent, "X", 1, 1}, {skEnd, "X", 5}}},
        {"function any case", "Sin SIN sin",
         {{skFunction, "Sin", 1, 3}, {skFunction, "SIN", 5, 7}, {skFunction, "sin", 9, 11}, {skEnd, "sin", 12}}},
        {"near function names", "sinh sin2 sin_",
         {{skIdent, "sinh", 1, 4}, {skIdent, "sin2", 6, 9}, {skIdent, "sin_", 11, 14}, {skEnd, "sin_", 15}}},
        {"semicolon", "1;", {{skNumber, "1", 1, 1}, {skSemicolon, ";", 2}, {skEnd, ";", 3}}},
        {"comma starts a number", ",5", {{skNumber, ",5", 1, 2, true}, {skEnd, ",5", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScannedToken> scanned = ScanAll(Cp(c.text));
        // Must stop the test on a mismatch, as the loop below indexes both lists with one counter.
        ASSERT_EQ(scanned.size(), c.tokens.size());
        for (std::size_t i = 0; i < scanned.size(); ++i) {
            SCOPED_TRACE("token " + std::to_string(i));
            EXPECT_EQ(scanned[i].kind, c.tokens[i].kind);
            EXPECT_EQ(scanned[i].text, c.tokens[i].text);
            EXPECT_EQ(scanned[i].start, c.tokens[i].start);
            if (c.tokens[i].end != -1) {
                EXPECT_EQ(scanned[i].end, c.tokens[i].end);
            }
            EXPECT_EQ(scanned[i].badNumber, c.tokens[i].badNumber);
        }
    }
}

TEST_F(Scanner, ReadsValuesOfNumbersAndFunctions)
{
    ScanToken("2E+3 arccos 1,5", true, 1);
    EXPECT_EQ(Token.Value, 2000.0);
    ScanToken("2E+3 arccos 1,5", false, 1);
    EXPECT_EQ(Token.Kind, skFunction);
    // For a function, Value holds its index, 9 for arccos, and not a result.
    EXPECT_EQ(Token.Value, 9.0);
    ScanToken("2E+3 arccos 1,5", false, 1);
    EXPECT_TRUE(Token.BadNumber) << "',' is no separator while the separator is '.'";
    EXPECT_EQ(Token.Value, 9.0) << "a rejected number keeps the previous value";
}

TEST_F(Scanner, EmptyTextGivesEndAndChangesNothingElse)
{
    // Leaves Text at "X" and ScanPos at 2, so that the next call has something to preserve.
    ScanToken("X", true, 1);
    ScanToken("", true, 1);
    EXPECT_EQ(Token.Kind, skEnd);
    EXPECT_EQ(Token.Text, "X");
    EXPECT_EQ(ScanPos, 2);
}

TEST_F(Scanner, RestartsAtTheGivenPosition)
{
    // Position 3 is the 'B'; afterwards ScanPos is 4, the character right behind the token.
    ScanToken("A B C", true, 3);
    EXPECT_EQ(Token.Text, "B");
    EXPECT_EQ(Token.StartPos, 3);
    EXPECT_EQ(ScanPos, 4);
}

TEST_F(Scanner, LiteralBeyondDoubleRangeThrowsWithPositions)
{
    try {
        // 1e400 fits a long double, so TextToNumber accepts it and it is no bad number; it fails
        // only on the way into the double of Token.Value. The literal covers positions 3 to 7,
        // which the message must name.
        ScanToken("X 1e400 ", true, 3);
        FAIL() << "no exception";
    } catch (const EEngineError& error) {
        // The message is in Cp1251 and has to be converted before a search for UTF-8 text can
        // match.
        const std::string message = Cp1251::toUtf8(error.what());
        EXPECT_NE(message.find("3 - 7"), std::string::npos) << message;
        EXPECT_NE(message.find("Переполнение"), std::string::npos) << message;
    }
}

} // namespace
