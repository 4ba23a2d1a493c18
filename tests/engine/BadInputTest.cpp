// Texts no user writes on purpose: they must end as messages or a failure
// answer, never as a crash, a hang or a read out of bounds.
#include "tests/engine/EngineTest.h"

#include <cmath>
#include <random>

using namespace LemmPars;

namespace {

class BadInput : public EngineTest {
protected:
    // Translates and, when that succeeds, evaluates; checks what holds for
    // every text.
    static void RunAndCheck(const std::string& text)
    {
        const bool translated = Translate(text);
        // A rejected text must leave a message and an accepted one none, so messages of an earlier
        // text must be gone too.
        EXPECT_EQ(translated, Messages.empty());
        // Fatal, because the next two checks index Vars; PI and E must head it even after a failed
        // translation.
        ASSERT_GE(Vars.size(), 2u);
        EXPECT_EQ(Vars[0].Name, "PI");
        EXPECT_EQ(Vars[1].Name, "E");
        if (!translated)
            return;
        double result = 0;
        // A false answer is acceptable here; finite values are demanded only after success.
        if (Evaluate(result)) {
            for (const TData& entry : Vars)
                EXPECT_TRUE(std::isfinite(entry.Value)) << entry.Name;
        }
    }
};

TEST_F(BadInput, NulBytesAreWhiteSpace)
{
    const std::string nuls(1000, '\0');
    // The ';' and the blank after 2 end their tokens, so the NULs that follow stand between
    // tokens; in the last text below they touch the 1 and join it.
    ASSERT_TRUE(Translate(nuls + "X = 1;" + nuls + "Y = 2 " + nuls));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("X"), 1.0);
    EXPECT_EQ(VarValue("Y"), 2.0);
    EXPECT_FALSE(Translate("X = 1" + nuls)) << "inside a token NUL is an ordinary character";
}

TEST_F(BadInput, MillionOpenParenthesesAreOneProblem)
{
    EXPECT_FALSE(Translate(std::string(1000000, '(')));
    EXPECT_EQ(MessagesAsUtf8(), (std::vector<std::string>{"Лишняя открытая скобка"}));
}

TEST_F(BadInput, DeepNestingComputes)
{
    // At this depth one recursive call per parenthesis would exhaust a usual call stack.
    const int depth = 1000000;
    ASSERT_TRUE(Translate("X = " + std::string(depth, '(') + "1" + std::string(depth, ')')));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("X"), 1.0);

    std::string functions;
    for (int n = 0; n < 100000; ++n)
        functions += "abs(";
    ASSERT_TRUE(Translate("Y = " + functions + "-2" + std::string(100000, ')')));
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("Y"), 2.0);
}

TEST_F(BadInput, MillionStatementsWithoutAssignmentPileUp)
{
    // Each "1;" leaves its value on the stack, so a million lie there when the last statement
    // runs: its + has only the 2 and takes the topmost 1, giving 3.
    std::string text;
    for (int n = 0; n < 1000000; ++n)
        text += "1;";
    text += "X = 2 +"; // takes the 1 left by the statement before it
    ASSERT_TRUE(Translate(text));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("X"), 3.0);
}

TEST_F(BadInput, HugeTextsTranslate)
{
    const std::size_t size = 100u << 20;
    std::string comment = "X = 1 {" + std::string(size, 'a');
    ASSERT_TRUE(Translate(comment)) << "an unclosed comment swallows the rest";
    std::string digits = "X = " + std::string(size, '7');
    ASSERT_FALSE(Translate(digits));
    // "X = " fills positions 1 to 4, so the 104857600 digits span 5 to 104857604.
    EXPECT_EQ(MessagesAsUtf8(), (std::vector<std::string>{"Ошибка в позициях 5 - " + std::to_string(size + 4)}))
        << "beyond the 80-bit range";
    digits = "X = 0," + std::string(size, '7');
    // With the comma as separator the sevens are a fraction, 7/9 in double precision. The setting
    // is global; EngineTest::SetUp puts the point back before the next test.
    DecimalSeparator = ',';
    ASSERT_TRUE(Translate(digits));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(result, 0.7777777777777778);
}

TEST_F(BadInput, EveryByteValue)
{
    std::string text;
    // Descending order puts ')' before '(' and '}' before '{'; only the reversed text has them in
    // matching order.
    for (int byte = 255; byte >= 0; --byte)
        text += static_cast<char>(byte);
    RunAndCheck(text);
    std::reverse(text.begin(), text.end());
    RunAndCheck(text);
}

TEST_F(BadInput, RandomTextsKeepTheEngineConsistent)
{
    const std::string alphabet = "  \r\n\t\0;;==++--**//^^(())(){}{}..,,0123456789eEaXyZ_sin cos ln exp#\xC6\x98";
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += round % 4 == 0 ? static_cast<char>(anyByte(random)) : alphabet[pick(random)];
        SCOPED_TRACE(::testing::PrintToString(text));
        try {
            RunAndCheck(text);
        } catch (const EEngineError&) {
            // a literal beyond the 64-bit range, such as "9e999"
        }
        // A fatal check returns only from RunAndCheck, so the loop has to ask for failures itself;
        // it stops at the first bad text, whose trace names it.
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

} // namespace
