/*
 * Cancels runs through the global CancelRequested flag, which makes Translate and Evaluate throw
 * ERunCancelled. The flag stays set after the throw, so it has to be cleared before the engine can
 * complete another run.
 */
#include "tests/engine/EngineTest.h"

using namespace LemmPars;

namespace {

class Cancel : public EngineTest {
protected:
    void TearDown() override { CancelRequested = false; }
};

TEST_F(Cancel, StopsTranslationAndEvaluationBetweenStatements)
{
    ASSERT_TRUE(Translate("A = 1; B = A + 1"));
    CancelRequested = true;
    double result = 0;
    EXPECT_THROW(Evaluate(result), ERunCancelled);
    EXPECT_EQ(VarValue("A"), 1) << "the statement before the check kept its value";
    EXPECT_EQ(VarValue("B"), 0) << "the statements after the check did not run";
    EXPECT_THROW(Translate("C = 1; D = 2"), ERunCancelled);
}

TEST_F(Cancel, LeavesTheEngineReadyForTheNextRun)
{
    CancelRequested = true;
    EXPECT_THROW(Translate("A = 1; B = 2"), ERunCancelled);
    CancelRequested = false;
    ASSERT_TRUE(Translate("A = 1; B = A + 1"));
    double result = 0;
    ASSERT_TRUE(Evaluate(result));
    // A and B stand here once each: names met by the cancelled translation must not show up a
    // second time.
    EXPECT_EQ(VarNames(), (std::vector<std::string>{"PI", "E", "A", "B"}));
    EXPECT_EQ(result, 2);
}

} // namespace
