// The record of assignments the window shows beside each line: where each
// assignment's statement stands and what each assignment that ran stored.
#include "tests/engine/EngineTest.h"

#include <cmath>

using namespace LemmPars;

namespace {

struct Case {
    const char* text;
    bool evaluated;
    std::vector<TSpan> spans;        // positions counted by hand
    std::vector<TAssigned> assigned; // Vars entry: PI 0, E 1, the text's names from 2
};

class AssignmentRecord : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RecordAssignments = true;
    }
    void TearDown() override
    {
        RecordAssignments = false;
        EngineTest::TearDown();
    }
};

TEST_F(AssignmentRecord, NamesEachStatementAndWhatItsAssignmentStored)
{
    const std::vector<Case> cases = {
        {"X = 2*sin(PI/4); Y = X^2 + 1", true, {{1, 15}, {18, 28}}, {{2, 2 * std::sin(StartPI / 4)}, {3, 2.9999999999999996}}},
        // blanks and comments before the ';' are not the statement's
        {"A = 1 {c}; B = 2", true, {{1, 5}, {12, 16}}, {{2, 1}, {3, 2}}},
        // a statement over two lines, and a line break counts two
        {"X = 1 +\r\n2;\r\nY = X", true, {{1, 10}, {14, 18}}, {{2, 3}, {3, 3}}},
        {"X = (1 + 2)", true, {{1, 11}}, {{2, 3}}},
        // the value an expression statement leaves is taken by the next one
        {"2; X = sin()", true, {{4, 12}}, {{2, std::sin(2.0)}}},
        {"2; X = 3 +", true, {{4, 10}}, {{2, 5}}},
        {"X = 1; X = X + 1", true, {{1, 5}, {8, 16}}, {{2, 1}, {2, 2}}},
        {"PI = 3; X = PI", true, {{1, 6}, {9, 14}}, {{0, 3}, {2, 3}}},
        {"X = 2; X*3", true, {{1, 5}}, {{2, 2}}},
        {"1 + 2", true, {}, {}},
        // a failure keeps the assignments that ran before it
        {"X = 1; Y = 1/0; Z = 2", false, {{1, 5}, {8, 14}, {17, 21}}, {{2, 1}}},
        {"X =", false, {{1, 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Translate(c.text));
        EXPECT_EQ(AssignmentSpans, c.spans);
        double result = 0;
        EXPECT_EQ(Evaluate(result), c.evaluated);
        EXPECT_EQ(Assigned, c.assigned);
    }
}

// Recording changes nothing that translating and evaluating leave behind,
// and while it is off, nothing is recorded.
TEST_F(AssignmentRecord, LeavesTheRunAsItIsWithout)
{
    for (const char* text : {"X = 2*sin(PI/4); Y = X^2 + 1", "2; X = sin(); 5", "X = 1; Y = 1/0; Z = 2", "PI = 3; X = PI",
                             "X = (1"}) {
        SCOPED_TRACE(text);
        struct Left {
            bool translated, evaluated;
            double result;
            std::vector<std::int32_t> code;
            std::vector<double> consts, values;
        };
        const auto run = [text] {
            Left left{Translate(text), false, -1, Code, Consts, {}};
            if (left.translated)
                left.evaluated = Evaluate(left.result);
            for (const TData& entry : Vars)
                left.values.push_back(entry.Value);
            return left;
        };
        RecordAssignments = false;
        const Left plain = run();
        EXPECT_TRUE(AssignmentSpans.empty());
        EXPECT_TRUE(Assigned.empty());
        RecordAssignments = true;
        const Left recorded = run();
        EXPECT_EQ(recorded.translated, plain.translated);
        EXPECT_EQ(recorded.evaluated, plain.evaluated);
        EXPECT_EQ(recorded.result, plain.result);
        EXPECT_EQ(recorded.code, plain.code);
        EXPECT_EQ(recorded.consts, plain.consts);
        EXPECT_EQ(recorded.values, plain.values);
    }
}

// Thousands of assignments: the record grows across the evaluator's blocks
// and the translator's chunks, and a new run starts it afresh.
TEST_F(AssignmentRecord, KeepsEveryAssignmentOfALongWorksheet)
{
    std::string text;
    std::vector<TSpan> spans;
    for (int k = 0; k < 5000; ++k) {
        const auto first = static_cast<std::int32_t>(text.size() + 1);
        text += "X" + std::to_string(k % 700) + " = " + std::to_string(k) + ";\r\n";
        spans.push_back({first, static_cast<std::int32_t>(text.size()) - 3});
    }
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Translate(text));
        EXPECT_EQ(AssignmentSpans, spans);
        double result = 0;
        ASSERT_TRUE(Evaluate(result));
        ASSERT_EQ(Assigned.size(), 5000u);
        for (int k = 0; k < 5000; ++k)
            ASSERT_EQ(Assigned[k], (TAssigned{2 + k % 700, static_cast<double>(k)})) << k;
    }
}

} // namespace
