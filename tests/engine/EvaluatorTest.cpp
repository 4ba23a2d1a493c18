#include "tests/engine/EngineTest.h"

#include <bit>
#include <climits>
#include <random>

#include "tests/reference/ReferencePars.h"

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
        {1},                          // no literal
        {LiteralCode(255)},           // no wide literal
        {Var(2)},                     // no variable
        {opAssign},                   // nothing to assign
        {0, 0, opAssign},             // opAssign without a target
        {0, 0, opAssign, 1},          // a target that is no variable
        {0, 0, opAssign, Var(9), 0},  // a target beyond Vars
        {0, 0, opAssign - 1},         // no such operator
        {0, opArccos - 1},            // no such function
    };
    for (const auto& program : programs) {
        ResetEngine();
        Consts = {1.0};
        Code = program;
        double result = 0;
        EXPECT_FALSE(Evaluate(result)) << ::testing::PrintToString(program);
    }
}

// A step that finds too few values fails, whether the operand before it is
// pushed or combined with it at once; what ran before it keeps its effect.
TEST_F(Evaluator, HandBuiltCodesWithTooFewValuesFail)
{
    const std::int32_t Variable = Var(2);
    const std::int32_t Wide = LiteralCode(255);
    std::vector<std::vector<std::int32_t>> programs;
    for (const std::int32_t op : {opAdd, opSub, opMul, opDiv, opPow}) {
        for (const std::int32_t operand : {0, Variable, Wide})
            programs.push_back({operand, op});            // combined with nothing below
        programs.push_back({0, opNeg, op});               // one value, on the stack
        programs.push_back({0, opSin, op});
        programs.push_back({0, 0, op, op});
        programs.push_back({0, opAssign, Variable, 0, op}); // the assignment empties the stack
    }
    for (const std::int32_t step : {opNeg, opAbs, opExp, opSqrt, opArccos, opAssign})
        programs.push_back({step, Variable});
    for (const auto& program : programs) {
        ResetEngine();
        FindOrAddVariable("X");
        Consts.assign(256, 1.0);
        Code = program;
        double result = 0;
        EXPECT_FALSE(Evaluate(result)) << ::testing::PrintToString(program);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Vars[2].Value, program[1] == opAssign ? 1.0 : 0.0) << ::testing::PrintToString(program);
    }
}

// Programs built by hand, beyond what Translate emits: long runs that cross
// the evaluator's blocks, stacks deeper than a block, operands next to
// operators at every place, and now and then an element that fails. Each runs
// in the engine and in the reference engine, which must agree on the answer,
// the result and every variable, bit for bit.
class HandBuiltPrograms : public Evaluator {
protected:
    void SetUp() override
    {
        Evaluator::SetUp();
        ReferencePars::InitializeEngine();
    }
    void TearDown() override
    {
        ReferencePars::FinalizeEngine();
        Evaluator::TearDown();
    }

    // A program of about `length` elements; `pushes` in percent steers how
    // deep its stack grows, `faults` per ten thousand how often an element
    // that fails is put in. Otherwise its steps keep the values in range
    // (an assigned value passes through arctg, powers square), so that most
    // programs run to their end.
    std::vector<std::int32_t> Program(std::size_t length, int pushes, int faults)
    {
        static constexpr std::int32_t Faulty[] = {
            opAssign - 1, opExp + 1, opArccos - 1, // beside the opcodes
            WideLiteralBase - 254,                 // the wide code of a literal that is never wide
            Var(1000), LiteralCode(1255),          // beyond Vars and beyond Consts
            INT_MAX, INT_MIN, opSqrt, opLn, opArccos, opPow,
        };
        static const std::vector<std::int32_t> Functions[] = {
            {opSin}, {opCos}, {opArctg}, {opAbs}, {opNeg}, {opAbs, opSqrt}, {opSin, opArccos}, {opSin, opExp},
            {opAbs, opLn}, {opArctg, opTg},
        };
        std::vector<std::int32_t> program;
        std::size_t depth = 0;
        const auto add = [&program](std::initializer_list<std::int32_t> elements) {
            program.insert(program.end(), elements);
        };
        while (program.size() < length) {
            const int roll = static_cast<int>(Roll(100));
            if (static_cast<int>(Roll(10000)) < faults) {
                add({Faulty[Roll(std::size(Faulty))]});
            } else if (depth < 2 || roll < pushes) {
                add({Operand()});
                ++depth;
            } else if (roll < pushes + 8) {
                add({opArctg, opAssign, Var(static_cast<std::int32_t>(Roll(VariableCount)))});
                --depth;
            } else if (roll < pushes + 16) {
                const auto& steps = Functions[Roll(std::size(Functions))];
                program.insert(program.end(), steps.begin(), steps.end());
            } else if (roll < pushes + 20) {
                add({LiteralCode(Two), opPow});
            } else {
                add({opAdd - static_cast<std::int32_t>(Roll(4))});
                --depth;
            }
        }
        return program;
    }

    // Runs `program` in both engines on the same constants and variables.
    void RunBoth(const std::vector<std::int32_t>& program)
    {
        Code = program;
        ReferencePars::Code = program;
        Consts.clear();
        ReferencePars::Consts.clear();
        for (std::size_t index = 0; index < ConstCount; ++index) {
            const double value = index == Two ? 2.0 : Value();
            Consts.push_back(value);
            ReferencePars::Consts.push_back(value);
        }
        Vars.resize(VariableCount);
        ReferencePars::Vars.resize(VariableCount);
        for (std::size_t index = 0; index < VariableCount; ++index) {
            const double value = Value();
            Vars[index].Value = value;
            ReferencePars::Vars[index].Value = value;
        }
        double result = 0.25;
        double referenceResult = 0.25;
        ASSERT_EQ(Evaluate(result), ReferencePars::Evaluate(referenceResult));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result), std::bit_cast<std::uint64_t>(referenceResult));
        for (std::size_t index = 0; index < VariableCount; ++index)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(Vars[index].Value),
                      std::bit_cast<std::uint64_t>(ReferencePars::Vars[index].Value))
                << "variable " << index;
    }

private:
    static constexpr std::size_t ConstCount = 400; // literal and wide literal codes both
    static constexpr std::size_t VariableCount = 50;
    static constexpr std::int32_t Two = 300; // the literal 2, a wide one

    std::size_t Roll(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    std::int32_t Operand()
    {
        if (Roll(2) == 0)
            return Var(static_cast<std::int32_t>(Roll(VariableCount)));
        return LiteralCode(static_cast<std::int32_t>(Roll(ConstCount)));
    }
    // Mostly small and never zero, so that long programs mostly run to their end.
    double Value()
    {
        static constexpr double Special[] = {1.0, -1.0, 0.5, 1E300, -1E-300};
        if (Roll(64) == 0)
            return Special[Roll(std::size(Special))];
        return std::uniform_real_distribution<double>(-3.0, 3.0)(random_);
    }

    std::mt19937_64 random_{20240611};
};

TEST_F(HandBuiltPrograms, RunAsInTheReferenceEngine)
{
    struct Shape {
        std::size_t length;
        int pushes; // percent
        int faults; // per ten thousand
    };
    const Shape shapes[] = {
        {3000, 45, 0},  // flat, across blocks
        {5000, 80, 0},  // a stack deeper than a block
        {2100, 45, 3},  // now and then a faulty element
        {40, 45, 100},  // short, often faulty
        {3, 60, 0},     // opAssign and its target at the end
    };
    for (const Shape& shape : shapes)
        for (int program = 0; program < 60; ++program) {
            SCOPED_TRACE(::testing::Message() << "length " << shape.length << ", program " << program);
            RunBoth(Program(shape.length, shape.pushes, shape.faults));
        }
}

} // namespace
