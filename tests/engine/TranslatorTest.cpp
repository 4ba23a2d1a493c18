/*
 * Checks Translate, which turns statements separated by ';' into postfix code and reports problems
 * as messages. In the code, numbers from 0 to 254 are indexes into Consts, those from 255 on are
 * variables, and negative ones are operators, functions and further literals; opAssign is followed
 * by its target. Most tables go through Check, which translates a row and then compares the return
 * value, the messages and whichever lists the row gives. Each call to Translate replaces the
 * program of the one before.
 */
#include "tests/engine/EngineTest.h"

#include <optional>

using namespace LemmPars;

namespace {

// The numbers of the Code format, which the tables below write by name.
static_assert(opAdd == -1 && opSub == -2 && opMul == -3 && opDiv == -4 && opPow == -5 && opNeg == -6 && opAssign == -7);
// A function's code is -100 less its index: sin has index 2 and code -102, arccos 9 and -109.
static_assert(opExp == -101 && opSin == -102 && opCos == -103 && opSqrt == -104 && opAbs == -105 && opLn == -106
              && opTg == -107 && opArctg == -108 && opArccos == -109);
static_assert(Var(0) == 255);

using Codes = std::vector<std::int32_t>;
using Lines = std::vector<std::string>;

struct Case {
    const char* text;
    bool translated;
    Lines messages; // UTF-8
    // Left at nullopt, a list is not compared at all; an empty list demands that the result be
    // empty.
    std::optional<Codes> code = std::nullopt; // literals as their Consts index, variables as Var(n)
    std::optional<std::vector<double>> consts = std::nullopt;
    std::optional<Lines> vars = std::nullopt;
};

class Translator : public EngineTest {
protected:
    static void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // Has to come first, as everything compared below is global state that this call
            // fills. The checks are EXPECT, so a failing row does not hide the rows after it.
            EXPECT_EQ(Translate(Cp(c.text)), c.translated);
            EXPECT_EQ(MessagesAsUtf8(), c.messages);
            if (c.code) {
                EXPECT_EQ(Code, *c.code);
            }
            if (c.consts) {
                EXPECT_EQ(Consts, *c.consts);
            }
            if (c.vars) {
                EXPECT_EQ(VarNames(), *c.vars);
            }
        }
    }
};

TEST_F(Translator, WorkedExamples)
{
    // Powers group from the left: 2^3^2 becomes 0 1 opPow 2 opPow, which is 8^2 = 64 and not 2^9 =
    // 512. After a bad number or a missing bracket the translation goes on, so Z is still entered;
    // after two operators in a row it stops, so Y is missing and its open bracket goes unreported.
    Check({
        {"X = 2*sin(PI/4); Y = X^2 + 1", true, {},
         Codes{0, Var(0), 1, opDiv, opSin, opMul, opAssign, Var(2), Var(2), 2, opPow, 3, opAdd, opAssign, Var(3)},
         std::vector<double>{2, 4, 2, 1}, Lines{"PI", "E", "X", "Y"}},
        {"A = -(1+2)*3", true, {}, Codes{0, 1, opAdd, 2, opMul, opNeg, opAssign, Var(2)}, std::vector<double>{1, 2, 3}},
        {"B = 2^3^2", true, {}, Codes{0, 1, opPow, 2, opPow, opAssign, Var(2)}, std::vector<double>{2, 3, 2}},
        {"X = 3a + sin 2; Z = (1", false,
         {"Ошибка в позициях 5 - 6", "Пропущена скобка после функции в позиции 14",
          "В позиции 14 должен быть разделитель", "Лишняя открытая скобка"},
         std::nullopt, std::nullopt, Lines{"PI", "E", "X", "Z"}},
        {"X = 2 + * 3; Y = (1", false, {"Позиция 9: два подряд символа операции"}, std::nullopt, std::nullopt,
         Lines{"PI", "E", "X"}},
    });
}

TEST_F(Translator, EmptyTextIsReported)
{
    // Blanks and comments alone count as no text, but a single ';' is enough for a valid program
    // with empty code.
    Check({
        {"", false, {"Не введено никакого текста"}},
        {"  \r\n {note}\r\n", false, {"Не введено никакого текста"}},
        {";;", true, {}, Codes{}},
        {"{a}; {b}", true, {}, Codes{}},
    });
}

TEST_F(Translator, BuildsPostfixCode)
{
    // A unary minus binds weaker than '*' and '^' but stronger than a binary '-': "-2*3" negates
    // the product, "-2-3" negates the 2 first. A unary plus leaves no code. Operands side by side,
    // as in "2 sin(1)" or "(1)(2)", pass where a bracket or a function parts them, and no
    // multiplication is added.
    Check({
        {"2+3", true, {}, Codes{0, 1, opAdd}},
        {"X", true, {}, Codes{Var(2)}, std::nullopt, Lines{"PI", "E", "X"}},
        {"x = 1; X = x + 1", true, {}, Codes{0, opAssign, Var(2), Var(2), 1, opAdd, opAssign, Var(2)}},
        {"X = +5", true, {}, Codes{0, opAssign, Var(2)}},
        {"X = -2^2", true, {}, Codes{0, 1, opPow, opNeg, opAssign, Var(2)}},
        {"-2-3", true, {}, Codes{0, opNeg, 1, opSub}},
        {"-2*3", true, {}, Codes{0, 1, opMul, opNeg}},
        {"2*(-3)", true, {}, Codes{0, 1, opNeg, opMul}},
        {"1-2+3", true, {}, Codes{0, 1, opSub, 2, opAdd}},
        {"8/4/2", true, {}, Codes{0, 1, opDiv, 2, opDiv}},
        {"1+2*3^4", true, {}, Codes{0, 1, 2, 3, opPow, opMul, opAdd}},
        {"2^3*4", true, {}, Codes{0, 1, opPow, 2, opMul}},
        {"X = 2 sin(1)", true, {}, Codes{0, 1, opSin, opAssign, Var(2)}},
        {"X = (2)3", true, {}, Codes{0, 1, opAssign, Var(2)}},
        {"X = (1)(2)", true, {}, Codes{0, 1, opAssign, Var(2)}},
        {"Y = cos(arccos(sqrt(X)))", true, {}, Codes{Var(3), opSqrt, opArccos, opCos, opAssign, Var(2)}},
        {"PI = 1; E = PI", true, {}, Codes{0, opAssign, Var(0), Var(0), opAssign, Var(1)}},
    });
}

TEST_F(Translator, PassesStatementsWithMissingOperands)
{
    // Operands are not counted here: an operator goes into the code even when its operand is
    // absent, as opAdd after a single literal for "X = 2 +". A return of true therefore does not
    // promise that the code is balanced.
    Check({
        {"X = 2 +", true, {}, Codes{0, opAdd, opAssign, Var(2)}},
        {"X = *2", true, {}, Codes{0, opMul, opAssign, Var(2)}},
        {"^2", true, {}, Codes{0, opPow}},
        {"X =", true, {}, Codes{opAssign, Var(2)}},
        {"X = (2+)", true, {}, Codes{0, opAdd, opAssign, Var(2)}},
        {"X = sin()", true, {}, Codes{opSin, opAssign, Var(2)}},
        {"X = ()", true, {}, Codes{opAssign, Var(2)}},
    });
}

TEST_F(Translator, ReportsEveryProblemWithItsPosition)
{
    // Positions start at 1 and name the offending token, or the place just behind the text when it
    // ends too soon, as 8 for "X = sin". An open bracket stays open across ';' and is reported
    // once for each statement that ends with it, hence three times in the row with Z. A bad number
    // adds neither code nor a constant. After a refused '=' the operand before it still counts, so
    // the minus in "1 = -2" is binary.
    Check({
        {"X = ++5", false, {"Позиция 6: два подряд символа операции"}},
        {"2*-3", false, {"Позиция 3: два подряд символа операции"}},
        {"X = Y = 1", false, {"Позиция 7: символ \"=\" здесь недопустим"}},
        {"1 = X", false, {"Позиция 3: символ \"=\" здесь недопустим"}},
        {"X(2)", false, {"Ошибочная скобка в позиции 2", "Лишняя закрытая скобка"}},
        {"X = (*2)", false, {"Ошибочная операция в позиции 6"}},
        {"X = (^2)", false, {"Ошибочная операция в позиции 6"}},
        {"X = 1 2", false, {"В позиции 7 должен быть разделитель"}},
        {"X = sin", false, {"Пропущена скобка после функции в позиции 8"}},
        {"X = 1)", false, {"Лишняя закрытая скобка"}},
        {"X = (1; Y = 2; Z = 3", false,
         {"Лишняя открытая скобка", "Лишняя открытая скобка", "Лишняя открытая скобка"}},
        {"X = 1 # ; Ж", false, {"Непонятный символ в позиции 7", "Непонятный символ в позиции 11"}},
        {"X = 2.5.1", false, {"Ошибка в позициях 5 - 9"}, Codes{opAssign, Var(2)}, std::vector<double>{}},
        {"sin)", false, {"Пропущена скобка после функции в позиции 4"}, Codes{0}},
        {"1 = -2", false, {"Позиция 3: символ \"=\" здесь недопустим"}, Codes{0, 1, opSub}},
        {"sin sin(1)", false, {"Пропущена скобка после функции в позиции 5"}},
        {"X = 1; Y = (2", false, {"Лишняя открытая скобка"}, Codes{0, opAssign, Var(2), 1}},
    });
}

TEST_F(Translator, RecordsWhatEachMessageNames)
{
    struct Case {
        const char* text;
        std::vector<TSpan> spans;
    };
    // A span holds the first and last position, both included, and the two are equal where the
    // message names one place. Messages without a place, such as those about surplus brackets or
    // an empty text, get {0, 0}.
    const std::vector<Case> cases = {
        {"X = 3a + sin 2; Z = (1", {{5, 6}, {14, 14}, {14, 14}, {0, 0}}},
        {"X = Y = 1", {{7, 7}}},
        {"", {{0, 0}}},
        {"X(2)", {{2, 2}, {0, 0}}},
        {"X = 2 + * 3", {{9, 9}}},
        {"A = 1 # ; 2.5.1", {{7, 7}, {11, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Translate(c.text);
        EXPECT_EQ(MessageSpans, c.spans);
        // The two lists run in parallel: the span at an index belongs to the message at that
        // index.
        EXPECT_EQ(MessageSpans.size(), Messages.size());
    }
}

TEST_F(Translator, NumbersLiteralsBeyond255Apart)
{
    std::string text = "0";
    for (int k = 1; k < 300; ++k)
        text += "+" + std::to_string(k);
    ASSERT_TRUE(Translate(text));
    ASSERT_EQ(Consts.size(), 300u);
    // literal k (k >= 1) stands at index 2k - 1 of "0 1 + 2 + ..."; its code
    // is written as a number, since the numbering is what this checks
    EXPECT_EQ(Code[2 * 254 - 1], 254);
    // 255 is already the first variable, so from here on literal k is written as -1000 - k: 255
    // becomes -1255 and 299 becomes -1299.
    EXPECT_EQ(Code[2 * 255 - 1], -1255);
    EXPECT_EQ(Code[2 * 299 - 1], -1299);
    EXPECT_EQ(Consts[299], 299.0);
}

TEST_F(Translator, LiteralOverflowLeavesWithStateSoFar)
{
    // The exception leaves in the middle of the second statement: the message about the first and
    // the name B are kept, and C is never reached.
    EXPECT_THROW(Translate("A = 1 2; B = 1e400; C = 3"), EEngineError);
    EXPECT_EQ(MessagesAsUtf8(), (Lines{"В позиции 7 должен быть разделитель"}));
    EXPECT_EQ(VarNames(), (Lines{"PI", "E", "A", "B"}));
}

// "A1+A2+...+An" with the given letter, and its code when A1 has the code `first`.
std::string NameSum(char letter, int count)
{
    std::string text;
    for (int k = 1; k <= count; ++k) {
        if (k > 1)
            text += '+';
        text += letter;
        text += std::to_string(k);
    }
    return text;
}

Codes NameSumCode(std::int32_t first, int count)
{
    // The first name stands alone and each later one brings its opAdd: three names from Var(3)
    // give Var(3), Var(4), opAdd, Var(5), opAdd. This relies on the names being new and so
    // numbered without gaps, and on a count of at least 1.
    Codes code{first};
    for (int k = 1; k < count; ++k)
        code.insert(code.end(), {first + k, opAdd});
    return code;
}

Lines NamesOf(Lines names, char letter, int count)
{
    // Appends to its own copy of the list, so the names given come first, as they do in Vars.
    for (int k = 1; k <= count; ++k)
        names.push_back(std::string(1, letter) + std::to_string(k));
    return names;
}

Codes Joined(Codes code, const Codes& more)
{
    code.insert(code.end(), more.begin(), more.end());
    return code;
}

// Statements with more names than the translator keeps waiting at once, and
// assignment targets that outlive their statement.
TEST_F(Translator, NumbersNamesInOrderOfFirstUseInLongStatements)
{
    struct Case {
        std::string text;
        bool translated;
        Codes code;
        Lines vars;
    };
    // The target is read before the sum, so T is Var(2) and A1 is Var(3). In the row where Y
    // follows the open bracket, Y takes the place of X as target: only Var(3) is assigned, though
    // X keeps its entry.
    const std::vector<Case> cases = {
        {"T = " + NameSum('A', 20), true, Joined(NameSumCode(Var(3), 20), {opAssign, Var(2)}),
         NamesOf({"PI", "E", "T"}, 'A', 20)},
        // An unclosed '(' keeps the target for the next statement.
        {"X = (1; " + NameSum('A', 20) + ")", false, Joined(Joined({0}, NameSumCode(Var(3), 20)), {opAssign, Var(2)}),
         NamesOf({"PI", "E", "X"}, 'A', 20)},
        {"X = (1; Y = " + NameSum('A', 20) + ")", false,
         Joined(Joined({0}, NameSumCode(Var(4), 20)), {opAssign, Var(3)}), NamesOf({"PI", "E", "X", "Y"}, 'A', 20)},
        {NameSum('A', 40) + "; B = A40", true, Joined(NameSumCode(Var(2), 40), {Var(41), opAssign, Var(42)}),
         [] {
             // B is first met after all forty names, so it must come last: A40 is Var(41) and B is
             // Var(42).
             Lines names = NamesOf({"PI", "E"}, 'A', 40);
             names.push_back("B");
             return names;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Translate(c.text), c.translated);
        EXPECT_EQ(Code, c.code);
        EXPECT_EQ(VarNames(), c.vars);
    }
}

TEST_F(Translator, LiteralOverflowAfterManyNamesKeepsThem)
{
    EXPECT_THROW(Translate("A = " + NameSum('B', 20) + " + 1e400"), EEngineError);
    // Holds 20 names and 19 additions; the last '+' was still waiting for its right operand when
    // the exception left. The names have their final numbers all the same.
    EXPECT_EQ(Code, NameSumCode(Var(3), 20));
    EXPECT_EQ(VarNames(), NamesOf({"PI", "E", "A"}, 'B', 20));
}

TEST_F(Translator, UsesTheDecimalSeparatorForLiterals)
{
    // Set before translating, since literals are converted while the text is read. The same
    // setting then turns "2.5" into a bad number at positions 5 to 7.
    DecimalSeparator = ',';
    Check({{"X = 2,5", true, {}, std::nullopt, std::vector<double>{2.5}}});
    Check({{"X = 2.5", false, {"Ошибка в позициях 5 - 7"}}});
}

} // namespace
