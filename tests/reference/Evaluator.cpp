// The evaluator: runs Code on a stack of 64-bit floats and stores assigned
// values into Vars. Every step that would fault under the program's
// floating-point settings (invalid operation, division by zero, overflow)
// fails the evaluation instead; underflow is silent.
#include "tests/reference/ReferencePars.h"

#include <cmath>
#include <optional>

namespace ReferencePars {

namespace {

constexpr long double LargestCountedPower = 2147483647.0L;

// A step's result, or nothing when the step fails.
using StepResult = std::optional<double>;

// Rounds a wider intermediate to the stored 64-bit float; overflow fails.
StepResult Stored(long double wide)
{
    const auto value = static_cast<double>(wide);
    if (std::isinf(value) || std::isnan(value))
        return std::nullopt;
    return value;
}

// a multiplied by itself |b| times, by repeated squaring; the reciprocal for b < 0.
StepResult CountedPower(double a, double b)
{
    auto count = static_cast<std::uint32_t>(std::fabs(b));
    long double factor = a;
    long double product = 1.0L;
    for (;;) {
        if (count & 1u)
            product *= factor;
        count >>= 1;
        if (count == 0)
            break;
        factor *= factor;
    }
    if (std::isinf(product))
        return std::nullopt;
    if (b < 0) {
        if (product == 0)
            return std::nullopt;
        product = 1.0L / product;
    }
    return Stored(product);
}

// a raised to b: 1 for b = 0; 0 for a = 0 and b > 0; repeated products for a
// whole b within the 32-bit range; otherwise e^(b ln a), which needs a > 0.
StepResult Power(double a, double b)
{
    if (b == 0)
        return 1.0;
    if (a == 0 && b > 0)
        return 0.0;
    if (std::trunc(b) == b && std::fabs(b) <= LargestCountedPower)
        return CountedPower(a, b);
    if (a <= 0)
        return std::nullopt;
    return Stored(std::exp(static_cast<long double>(b) * std::log(static_cast<long double>(a))));
}

StepResult Operate(std::int32_t op, double a, double b)
{
    switch (op) {
    case opAdd: return Stored(a + b);
    case opSub: return Stored(a - b);
    case opMul: return Stored(a * b);
    case opDiv: return b == 0 ? std::nullopt : Stored(a / b);
    case opPow: return Power(a, b);
    default: return std::nullopt;
    }
}

// Function steps; a result that is not a finite number fails the step.
StepResult Apply(std::int32_t function, double x)
{
    switch (function) {
    case opExp: return Stored(std::exp(static_cast<long double>(x)));
    case opSin: return Stored(std::sin(x));
    case opCos: return Stored(std::cos(x));
    case opSqrt: return x < 0 ? std::nullopt : Stored(std::sqrt(x));
    case opAbs: return std::fabs(x);
    case opLn: return x <= 0 ? std::nullopt : Stored(std::log(x));
    case opTg: return Stored(std::tan(x));
    case opArctg: return Stored(std::atan(x));
    case opArccos: return std::fabs(x) > 1 ? std::nullopt : Stored(std::acos(static_cast<long double>(x)));
    default: return std::nullopt;
    }
}

bool IsFunction(std::int32_t element)
{
    return element <= opExp && element >= opArccos;
}

// The value that a literal or variable code pushes, or nothing when the code
// names no existing entry.
StepResult Operand(std::int32_t element)
{
    if (element >= VarBase) {
        const auto index = static_cast<std::size_t>(element - VarBase);
        return index < Vars.size() ? StepResult(Vars[index].Value) : std::nullopt;
    }
    const auto index = static_cast<std::size_t>(element >= 0 ? element : WideLiteralBase - element);
    return index < Consts.size() ? StepResult(Consts[index]) : std::nullopt;
}

bool IsOperandCode(std::int32_t element)
{
    return element >= 0 || element <= WideLiteralBase - VarBase;
}

} // namespace

// program = { operand | operator | function | opAssign target }
bool Evaluate(double& result)
{
    std::vector<double> stack;
    const std::size_t size = Code.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::int32_t element = Code[i];
        if (IsOperandCode(element)) {
            const StepResult value = Operand(element);
            if (!value)
                return false;
            stack.push_back(*value);
        } else if (element == opAssign) {
            // The target follows; as the last element of Code it also runs,
            // pushing the value just assigned.
            if (stack.empty() || i + 1 == size || Code[i + 1] < VarBase
                || static_cast<std::size_t>(Code[i + 1] - VarBase) >= Vars.size())
                return false;
            Vars[Code[i + 1] - VarBase].Value = stack.back();
            stack.pop_back();
            if (i + 2 != size)
                ++i;
        } else if (element == opNeg) {
            if (stack.empty())
                return false;
            stack.back() = -stack.back();
        } else if (IsFunction(element)) {
            if (stack.empty())
                return false;
            const StepResult value = Apply(element, stack.back());
            if (!value)
                return false;
            stack.back() = *value;
        } else {
            if (stack.size() < 2)
                return false;
            const StepResult value = Operate(element, stack[stack.size() - 2], stack.back());
            if (!value)
                return false;
            stack.pop_back();
            stack.back() = *value;
        }
    }
    if (!stack.empty())
        result = stack.back();
    return true;
}

} // namespace ReferencePars
