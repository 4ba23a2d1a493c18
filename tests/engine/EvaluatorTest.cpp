#include "EngineTest.h"

using namespace LemmPars;

namespace {

struct Shown {
    const char* name;
    const char* text; // the value as the results table shows it
};

struct Case {
    const char* text;
    bool evaluated;
    std::vector<Shown> values = {};
};

class Evaluator : public EngineTest {
protected:
    static void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            ASSERT_TRUE(Translate(c.text)) << Cp1251::toUtf8(Messages.empty() ? "" : Messages[0]);
            double result = -1;
            EXPECT_EQ(Evaluate(result), c.evaluated);
            if (!c.evaluated) {
                EXPECT_EQ(result, -1) << "a failed evaluation writes no result";
            }
            for (const Shown& value : c.values)
                EXPECT_EQ(NumberToText(VarValue(value.name)), value.text) << value.name;
        }
    }
};

TEST_F(Evaluator, WorkedExample)
{
    ASSERT_TRUE(Translate("X = 2*sin(PI/4); Y = X^2 + 1"));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(NumberToText(Vars[2].Value), "1.41421356237309");
    EXPECT_EQ(Vars[3].Value, 2.9999999999999996);
    EXPECT_EQ(NumberToText(Vars[3].Value), "3");
    EXPECT_EQ(result, Vars[3].Value);
}

TEST_F(Evaluator, FailsWhereTheProcessorWouldFault)
{
    Check({
        {"X = 1/0", false},
        {"X = -1/0", false},
        {"X = 0/0", false},
        {"X = 1E308+1E308", false},
        {"X = -1E308-1E308", false},
        {"X = 1E300*1E300", false},
        {"X = 1E300/1E-300", false},
        {"X = 10^309", false},
        {"X = 2^1024", false},
        {"X = 10^(-5000)", false}, // the product overflows before its reciprocal is taken
        {"X = 0.1^(-5000)", false},
        {"X = exp(710)", false},
        {"X = sqrt(-1)", false},
        {"X = ln(0)", false},
        {"X = ln(-1)", false},
        {"X = arccos(2)", false},
        {"X = arccos(-1.0000001)", false},
        {"X = 0^(-1)", false},
        {"X = 0^(-0.5)", false},
        {"X = (-8)^(1/3)", false},
        {"X = (-1)^3000000000", false},
    });
}

TEST_F(Evaluator, ComputesFunctionsAndPowers)
{
    Check({
        {"X = arccos(1); Y = arccos(-1)", true, {{"X", "0"}, {"Y", "3.14159265358979"}}},
        {"X = ln(E); Y = exp(1)", true, {{"X", "1"}, {"Y", "2.71828182845905"}}},
        {"X = 0^0; Y = 0^2; Z = 5^0", true, {{"X", "1"}, {"Y", "0"}, {"Z", "1"}}},
        {"X = (-8)^3; Y = (-2)^(-2)", true, {{"X", "-512"}, {"Y", "0.25"}}},
        {"X = 2^0.5; Y = 2^1023; Z = 2^(-1074)", true,
         {{"X", "1.4142135623731"}, {"Y", "8.98846567431158E307"}, {"Z", "4.94065645841247E-324"}}},
        {"X = tg(PI/2); Y = sin(PI)", true, {{"X", "1.63312393531954E16"}, {"Y", "1.22464679914735E-16"}}},
        {"X = exp(709); Y = exp(-1000); Z = 1E-300*1E-300", true,
         {{"X", "8.21840746155497E307"}, {"Y", "0"}, {"Z", "0"}}},
        {"X = -0; Y = abs(-3); Z = sqrt(16)", true, {{"X", "0"}, {"Y", "3"}, {"Z", "4"}}},
        {"X = arctg(1E300); Y = 2^3^2", true, {{"X", "1.5707963267949"}, {"Y", "64"}}},
        {"X = sin(1E22); Y = cos(1E22); Z = tg(1E22); W = cos(1E300)", true,
         {{"X", "-0.852200849767189"}, {"Y", "0.523214785395139"}, {"Z", "-1.6287782256069"},
          {"W", "-0.575386111957549"}}},
        {"X = 7 - 2*3 + 8/4/2", true, {{"X", "2"}}},
    });
}

TEST_F(Evaluator, AssignsInTextOrder)
{
    Check({
        {"Y = X; X = 5", true, {{"Y", "0"}, {"X", "5"}}},
        {"X = 1; X = X + 1", true, {{"X", "2"}}},
        {"X = 2; X*3", true, {{"X", "2"}}},
        {"2; X = sin()", true, {{"X", "0.909297426825682"}}},
        {"2; X = 3 +", true, {{"X", "5"}}},
        {"X = 1; Y = 1/0; Z = 2", false, {{"X", "1"}, {"Y", "0"}, {"Z", "0"}}},
    });
}

TEST_F(Evaluator, FailsOnTooFewValues)
{
    Check({{"X =", false}, {"X = 2 +", false}, {"-", false}, {"sin()", false}, {"X = ()", false}});
}

TEST_F(Evaluator, ResultIsTheLastStatementsValue)
{
    double result = 0;
    ASSERT_TRUE(Translate("X = 2; X*3"));
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(result, 6.0);
    ASSERT_TRUE(Translate("Y = 1; X = 2"));
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(result, 2.0);
}

TEST_F(Evaluator, EmptyCodeSucceedsWithoutAResult)
{
    ASSERT_TRUE(Translate(";"));
    double result = 42;
    EXPECT_TRUE(Evaluate(result));
    EXPECT_EQ(result, 42.0);
}

TEST_F(Evaluator, HundredThousandLiteralsComputeRight)
{
    std::string text = "S = 1";
    for (int k = 2; k <= 100000; ++k)
        text += "+" + std::to_string(k);
    ASSERT_TRUE(Translate(text));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    EXPECT_EQ(VarValue("S"), 5000050000.0);
}

TEST_F(Evaluator, CodesNamingNoEntryFail)
{
    const std::vector<std::vector<std::int32_t>> programs = {
        {1},                         // no literal
        {-1255},                     // no wide literal
        {VarBase + 2},               // no variable
        {-7},                        // nothing to assign
        {0, 0, -7},                  // opAssign without a target
        {0, 0, -7, 1},               // a target that is no variable
        {0, 0, -7, VarBase + 9, 0},  // a target beyond Vars
        {0, 0, -8},                  // no such operator
        {0, -110},                   // no such function
    };
    for (const auto& program : programs) {
        ResetEngine();
        Consts = {1.0};
        Code = program;
        double result = 0;
        EXPECT_FALSE(Evaluate(result)) << ::testing::PrintToString(program);
    }
}

} // namespace
