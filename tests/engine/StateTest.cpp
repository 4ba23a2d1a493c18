/*
 * Checks the global state that lives on between calls to the engine: names, literals, code,
 * messages and what the scanner leaves. Translate enters names in Vars, upper-cased, in order of
 * first use behind PI and E, and Evaluate then runs the code and stores the assigned values.
 * ResetEngine goes back to an empty program with just PI and E, while FinalizeEngine removes those
 * too, so that InitializeEngine has to bring them back.
 */
#include "tests/engine/EngineTest.h"

#include <bit>
#include <cctype>
#include <cmath>

using namespace LemmPars;

namespace {

class State : public EngineTest {};

TEST_F(State, StartsWithPiAndE)
{
    ASSERT_EQ(Vars.size(), 2u);
    EXPECT_EQ(Vars[0].Name, "PI");
    // Compared as bits, which states the expected double exactly, with no decimal literal to be
    // rounded.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Vars[0].Value), 0x400921FB54442D18u);
    EXPECT_EQ(Vars[1].Name, "E");
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Vars[1].Value), 0x4005BF0A8B145769u) << "E is e itself";
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Code.empty());
    EXPECT_TRUE(Consts.empty());
}

TEST_F(State, NamesAreUpperCasedAndUnique)
{
    ASSERT_TRUE(Translate("x = 1; y = x; X = Y"));
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "X", "Y"}));
}

TEST_F(State, FoldsOnlyAsciiLetters)
{
    // '@' and '`' are 0x20 apart, just like 'A' and 'a', and so are the Cp1251 codes of Ж and ж.
    // Folding by that bit alone would merge each pair into one variable.
    ASSERT_TRUE(Translate(Cp("XЖ = 1; Xж = 2; A@ = 3; A` = 4; ab = 5; AB = AB + 1")));
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "XЖ", "Xж", "A@", "A`", "AB"}));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue(Cp("Xж")), 2.0);
    EXPECT_EQ(VarValue("A`"), 4.0);
    EXPECT_EQ(VarValue("AB"), 6.0);
}

// Names are read as words of eight characters: those of up to seven are
// compared whole in one, longer ones by their text; the word may reach past
// the text's end.
TEST_F(State, NamesMatchAcrossTheShortAndLongForms)
{
    // The lengths run from 6 to 10, on both sides of the limit of seven. If two names were taken
    // for one, the later value would replace the earlier and the sum 1+2+3+4+5+6 would miss 21.
    ASSERT_TRUE(Translate("abcdef = 1; ABCDEFG = 2; abcdefgh = 3; AbCdEfGhI = 4; abcdefgh_1 = 5; abcdefgh_2 = 6;"
                          "s = ABCDEF + abcdefg + ABCDEFGH + abcdefghi + ABCDEFGH_1 + ABCDEFGH_2; abcdefg"));
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "ABCDEF", "ABCDEFG", "ABCDEFGH", "ABCDEFGHI",
                                                    "ABCDEFGH_1", "ABCDEFGH_2", "S"}));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("S"), 21.0);
    EXPECT_EQ(result, 2.0) << "the last name, at the very end of the text, is ABCDEFG";
}

TEST_F(State, NamesThatDifferInTheirLastCharacterOrLengthAreApart)
{
    // The length is given because "\0" alone would make an empty string. A name padded with zeros
    // to a full word looks the same as one that ends in NUL, so the length has to tell A from A
    // followed by NUL.
    const std::string nul("\0", 1);
    ASSERT_TRUE(Translate("A=1; A" + nul + "=2; AB=3; A" + nul + nul + "=4; SINX=5; SI=6; ARCCOSH=7; sIn(a) + A" + nul));
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "A", "A" + nul, "AB", "A" + nul + nul, "SINX", "SI",
                                                    "ARCCOSH"}));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(result, std::sin(1.0) + 2.0);
}

TEST_F(State, NamesOnlyReadAreEntriesAtZero)
{
    ASSERT_TRUE(Translate("Y = Z + 1"));
    // The target Y is met first and gets index 2; Z, never assigned, follows at 3.
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "Y", "Z"}));
    EXPECT_EQ(Vars[3].Value, 0.0);
}

TEST_F(State, EqualLiteralsAreNotShared)
{
    ASSERT_TRUE(Translate("X = 2 + 2"));
    EXPECT_EQ(Consts, (std::vector<double>{2, 2}));
    // The two literals have codes 0 and 1; sharing would give 0 twice.
    EXPECT_EQ(Code, (std::vector<std::int32_t>{0, 1, opAdd, opAssign, Var(2)}));
}

TEST_F(State, PiAndEStartEveryRunAfresh)
{
    double result = 0;
    ASSERT_TRUE(Translate("PI = 3; E = 1; X = PI + E"));
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("X"), 4.0) << "within one run the assignment holds";
    ASSERT_TRUE(Translate("X = PI; Y = E"));
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("X"), StartPI) << "the assignment is gone with its text";
    EXPECT_EQ(VarValue("Y"), StartE);
}

TEST_F(State, FailedTranslationKeepsNamesReadBeforeTheStop)
{
    // Two operators in a row stop the translation at '*', so B and C are never read. The missing
    // bracket in the next text is only reported, and reading goes on as far as R.
    EXPECT_FALSE(Translate("A = 1 + * B; C = 2"));
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "A"}));
    EXPECT_FALSE(Translate("Q = sin; R"));
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "Q", "R"}));
}

TEST_F(State, ResetEmptiesTheProgramButNotTheScanner)
{
    ASSERT_TRUE(Translate("A = (1)"));
    const std::int32_t scanPos = ScanPos;
    // Filled by hand so that the check below can see the stack survive the reset.
    OpStack = {'0', '('};
    ResetEngine();
    EXPECT_TRUE(Code.empty());
    EXPECT_TRUE(Consts.empty());
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E"}));
    EXPECT_EQ(ScanPos, scanPos);
    EXPECT_EQ(OpStack, (std::vector<char>{'0', '('}));
    EXPECT_EQ(Token.Text, ")");
}

TEST_F(State, FinalizeReleasesEverything)
{
    // A text that fails, so that Messages has something to release as well.
    ASSERT_FALSE(Translate("A = 1 2"));
    FinalizeEngine();
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Code.empty());
    EXPECT_TRUE(Consts.empty());
    EXPECT_TRUE(Vars.empty());
    EXPECT_TRUE(OpStack.empty());
    EXPECT_TRUE(Token.Text.empty());
    InitializeEngine();
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E"}));
}

TEST_F(State, ManyNamesKeepTheirOrderAndCodes)
{
    std::string text;
    for (int n = 0; n < 5000; ++n)
        text += "V" + std::to_string(n) + " = " + std::to_string(n) + ";";
    text += "S = V4999 + V0";
    ASSERT_TRUE(Translate(text));
    // 5000 numbered names, S, and PI and E in front, which is also why V1234 stands at 2 + 1234.
    ASSERT_EQ(Vars.size(), 5003u);
    EXPECT_EQ(Vars[2 + 1234].Name, "V1234");
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(result, 4999.0);
}

// Enough long names that the index outgrows the cache and lets names wait
// for their entries: each is defined in lower case and read back, in upper
// case, in a sum of its own, after its neighbours of other lengths that
// share all but its last characters.
TEST_F(State, ManyLongNamesAreFoundWhateverTheirCase)
{
    const int count = 20000;
    // The run of 'x' takes 0 to 22 characters, so neighbours in number differ in length.
    const auto nameOf = [](int n) { return "long_name_" + std::string(n % 23, 'x') + "_" + std::to_string(n); };
    std::string text;
    for (int n = 0; n < count; ++n)
        text += nameOf(n) + " = " + std::to_string(n) + ";";
    std::string upper;
    // Goes down from 19999 to 59 in steps of 997, which gives 21 names read in the reverse of the
    // order they were defined in.
    for (int n = count - 1; n >= 0; n -= 997) {
        std::string name = nameOf(n);
        // toupper is undefined for negative values, which a plain char may hold, hence the cast.
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        upper += (upper.empty() ? "" : " + ") + name;
    }
    text += "S = " + upper;
    // The second run must build the same entries again; one left over from the first would upset
    // the count or the order.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "second run, after the index was reset");
        ASSERT_TRUE(Translate(text));
        ASSERT_EQ(Vars.size(), static_cast<std::size_t>(2 + count + 1));
        EXPECT_EQ(Vars[2 + 12345].Name, "LONG_NAME_" + std::string(12345 % 23, 'X') + "_12345");
        double result = 0;
        ASSERT_TRUE(Evaluate(result));
        double sum = 0;
        for (int n = count - 1; n >= 0; n -= 997)
            sum += n;
        // The values are whole numbers and their sum is small, so exact equality holds.
        EXPECT_EQ(VarValue("S"), sum);
    }
}

} // namespace
