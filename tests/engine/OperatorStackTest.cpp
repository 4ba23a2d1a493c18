// The operator-stack routines on their own, each from a stack and a token
// to the stack, the code and Settled they leave.
#include "tests/engine/EngineTest.h"

using namespace LemmPars;

namespace {

// The routines take no arguments and return nothing: they work on the globals OpStack, Token, Code
// and Settled, so a row gives those before the call and what must stand there after it.
struct StackCase {
    const char* name;
    void (*routine)();
    std::string stackBefore;  // bottom first; 's' and 'a' stand for the markers of sin and arccos
    std::string tokenText;
    double tokenValue;
    std::string stackAfter;
    std::vector<std::int32_t> codeAfter; // Code starts as {99}
    bool settledAfter;                   // Settled starts true
};

std::vector<char> WithMarkers(const std::string& stack)
{
    std::vector<char> held(stack.begin(), stack.end());
    // The markers are made from the function indexes 2 and 9, the same numbers that PushFunction
    // finds in Token.Value. The other characters stand for themselves.
    for (char& c : held)
        if (c == 's' || c == 'a')
            c = static_cast<char>(FunctionMarker(c == 's' ? 2 : 9));
    return held;
}

class OperatorStack : public EngineTest {};

TEST_F(OperatorStack, EachRoutineDoesItsOneStep)
{
    // PushFunction goes by Token.Value, not by the text: 8.9999999 must give the marker of 9,
    // which cutting off the fraction would miss. Of these rows only the two for PopOperator clear
    // Settled.
    const std::vector<StackCase> cases = {
        {"push the token's character", PushOperator, "0(", "*", 0, "0(*", {99}, true},
        {"push a unary minus as rewritten", PushOperator, "0", "M", 0, "0M", {99}, true},
        {"replace emits the top first", ReplaceOperator, "0+", "-", 0, "0-", {99, opAdd}, true},
        {"replace a unary minus", ReplaceOperator, "0M", "+", 0, "0+", {99, opNeg}, true},
        {"pop emits and clears Settled", PopOperator, "0*^", "+", 0, "0*", {99, opPow}, false},
        {"pop a marker emits 0", PopOperator, "0s", ";", 0, "0", {99, 0}, false},
        {"drop emits nothing", DropOperator, "0s(", ")", 0, "0s", {99}, true},
        {"push a function's marker", PushFunction, "0*", "sin", 2, "0*s", {99}, true},
        {"a function's index rounds to the nearest", PushFunction, "0", "arccos", 8.9999999, "0a", {99}, true},
        {"emit the function on top and pop it", EmitFunction, "0+s", ")", 0, "0+", {99, opSin}, true},
        {"emit an operator leaves the stack", EmitOperator, "0/", ")", 0, "0/", {99, opDiv}, true},
        {"emit over '(' appends 0", EmitOperator, "0(", ")", 0, "0(", {99, 0}, true},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every global is set again for each row, as the row before has changed them. The 99 in
        // Code shows that a routine appends and leaves earlier code alone.
        OpStack = WithMarkers(c.stackBefore);
        Token.Text = c.tokenText;
        Token.Value = c.tokenValue;
        Code = {99};
        Settled = true;
        c.routine();
        EXPECT_EQ(OpStack, WithMarkers(c.stackAfter));
        EXPECT_EQ(Code, c.codeAfter);
        EXPECT_EQ(Settled, c.settledAfter);
    }
}

} // namespace
