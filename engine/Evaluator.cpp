// The evaluator: runs Code on a stack of 64-bit floats and stores assigned
// values into Vars. Every step that would fault under the program's
// floating-point settings (invalid operation, division by zero, overflow)
// fails the evaluation instead; underflow is silent.
#include "LemmPars.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace LemmPars {

namespace {

constexpr long double LargestCountedPower = 2147483647.0L;

// A step's result, or nothing when the step fails.
using StepResult = std::optional<double>;

// A result that is not a finite number fails its step.
inline StepResult Stored(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds a wider intermediate to the stored 64-bit float; overflow fails.
inline StepResult Stored(long double wide)
{
    return Stored(static_cast<double>(wide));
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

// What a Code element does: the dispatch of the run reads this compact form.
enum class Step : std::uint8_t {
    Invalid, Variable, Literal, WideLiteral,
    Add, Sub, Mul, Div, Pow, Neg, Assign,
    Exp, Sin, Cos, Sqrt, Abs, Ln, Tg, Arctg, Arccos,
};

// The steps of the elements opArccos ... VarBase - 1, by element - opArccos.
constexpr std::int32_t TableFirst = opArccos;
constexpr std::size_t TableSize = VarBase - TableFirst;
constexpr std::array<Step, TableSize> StepTable = [] {
    std::array<Step, TableSize> steps{};
    const auto set = [&steps](std::int32_t element, Step step) { steps[element - TableFirst] = step; };
    for (std::int32_t literal = 0; literal < VarBase; ++literal)
        set(literal, Step::Literal);
    set(opAdd, Step::Add);
    set(opSub, Step::Sub);
    set(opMul, Step::Mul);
    set(opDiv, Step::Div);
    set(opPow, Step::Pow);
    set(opNeg, Step::Neg);
    set(opAssign, Step::Assign);
    set(opExp, Step::Exp);
    set(opSin, Step::Sin);
    set(opCos, Step::Cos);
    set(opSqrt, Step::Sqrt);
    set(opAbs, Step::Abs);
    set(opLn, Step::Ln);
    set(opTg, Step::Tg);
    set(opArctg, Step::Arctg);
    set(opArccos, Step::Arccos);
    return steps;
}();

inline Step StepOf(std::int32_t element)
{
    // Unsigned, so that no element overflows on its way to the table.
    const std::uint32_t slot = static_cast<std::uint32_t>(element) - static_cast<std::uint32_t>(TableFirst);
    if (slot < TableSize)
        return StepTable[slot];
    if (element >= VarBase)
        return Step::Variable;
    return element <= WideLiteralBase - VarBase ? Step::WideLiteral : Step::Invalid;
}

constexpr double Failed = std::numeric_limits<double>::quiet_NaN();

// The steps that call the math library, each a NaN where it fails, so that
// the run checks one finite result. Called, not inlined: the run keeps its
// stack top in a register, which a call in its loop would make it store.
[[gnu::noinline]] double FunctionValue(Step function, double x)
{
    switch (function) {
    case Step::Exp: return static_cast<double>(std::exp(static_cast<long double>(x)));
    case Step::Sin: return std::sin(x);
    case Step::Cos: return std::cos(x);
    case Step::Sqrt: return x < 0 ? Failed : std::sqrt(x);
    case Step::Ln: return x <= 0 ? Failed : std::log(x);
    case Step::Tg: return std::tan(x);
    case Step::Arctg: return std::atan(x);
    case Step::Arccos: return std::fabs(x) > 1 ? Failed : static_cast<double>(std::acos(static_cast<long double>(x)));
    default: return Failed;
    }
}

[[gnu::noinline]] double PowerValue(double a, double b)
{
    return Power(a, b).value_or(Failed);
}

[[noreturn, gnu::noinline, gnu::cold]] void StopRun()
{
    throw ERunCancelled();
}

// How many elements ahead the variable a Code element names is fetched: with
// many variables each one read misses the cache, and fetched early the
// misses overlap. Fewer variables than FetchFrom stay in the cache anyway.
constexpr std::size_t FetchAhead = 16;
constexpr std::size_t FetchFrom = 1 << 14;

// The stack grows between blocks of this many elements: a block pushes at
// most one value per element, so a push within it needs no capacity check.
constexpr std::size_t BlockSize = 1024;

// The run itself. The stack keeps its top value in `top` and those below it
// in `slots` from index 1 on; a push first stores `top` at `below`, which
// with an empty stack writes the unused slot 0.
template <bool Fetch>
bool Run(double& result)
{
    const std::int32_t* const code = Code.data();
    const std::size_t size = Code.size();
    TData* const vars = Vars.data();
    const std::size_t varCount = Vars.size();
    const double* const consts = Consts.data();
    const std::size_t constCount = Consts.size();

    std::vector<double> slots;
    std::size_t depth = 0;
    std::size_t i = 0;
    while (i < size) {
        const std::size_t blockEnd = std::min(size, i + BlockSize);
        if (slots.size() < depth + BlockSize + 1)
            slots.resize(std::max(depth + BlockSize + 1, 2 * slots.size()));
        double* const base = slots.data();
        double* below = base + depth;
        // Between blocks the top waits in its slot: kept in a register
        // across the growth's calls, it would live in memory all along.
        double top = *below;
        for (; i < blockEnd; ++i) {
            const std::int32_t element = code[i];
            if constexpr (Fetch) {
                if (i + FetchAhead < size) {
                    const std::uint32_t ahead = static_cast<std::uint32_t>(code[i + FetchAhead]) - VarBase;
                    if (ahead < varCount)
                        __builtin_prefetch(&vars[ahead].Value);
                }
            }
            const Step step = StepOf(element);
            switch (step) {
            case Step::Variable: {
                const auto index = static_cast<std::size_t>(element - VarBase);
                if (index >= varCount)
                    return false;
                *below++ = top;
                top = vars[index].Value;
                break;
            }
            case Step::Literal:
                if (static_cast<std::size_t>(element) >= constCount)
                    return false;
                *below++ = top;
                top = consts[element];
                break;
            case Step::WideLiteral: {
                const auto index = static_cast<std::size_t>(WideLiteralBase - element);
                if (index >= constCount)
                    return false;
                *below++ = top;
                top = consts[index];
                break;
            }
            case Step::Assign: {
                // The target follows; as the last element of Code it also
                // runs, pushing the value just assigned.
                if (below == base || i + 1 == size)
                    return false;
                const std::int32_t target = code[i + 1];
                if (target < VarBase || static_cast<std::size_t>(target - VarBase) >= varCount)
                    return false;
                vars[target - VarBase].Value = top;
                top = *--below;
                if (CancelRequested.load(std::memory_order_relaxed))
                    StopRun();
                if (i + 2 != size)
                    ++i;
                break;
            }
            case Step::Neg:
                if (below == base)
                    return false;
                top = -top;
                break;
            case Step::Abs:
                if (below == base)
                    return false;
                top = std::fabs(top);
                break;
            case Step::Exp:
            case Step::Sin:
            case Step::Cos:
            case Step::Sqrt:
            case Step::Ln:
            case Step::Tg:
            case Step::Arctg:
            case Step::Arccos:
                if (below == base)
                    return false;
                top = FunctionValue(step, top);
                if (!std::isfinite(top))
                    return false;
                break;
            case Step::Add:
                if (below - base < 2)
                    return false;
                top = *--below + top;
                if (!std::isfinite(top))
                    return false;
                break;
            case Step::Sub:
                if (below - base < 2)
                    return false;
                top = *--below - top;
                if (!std::isfinite(top))
                    return false;
                break;
            case Step::Mul:
                if (below - base < 2)
                    return false;
                top = *--below * top;
                if (!std::isfinite(top))
                    return false;
                break;
            case Step::Div:
                if (below - base < 2 || top == 0)
                    return false;
                top = *--below / top;
                if (!std::isfinite(top))
                    return false;
                break;
            case Step::Pow:
                if (below - base < 2)
                    return false;
                top = PowerValue(*--below, top);
                if (!std::isfinite(top))
                    return false;
                break;
            case Step::Invalid: return false;
            }
        }
        *below = top;
        depth = static_cast<std::size_t>(below - base);
    }
    if (depth != 0)
        result = slots[depth];
    return true;
}

} // namespace

// program = { operand | operator | function | opAssign target }
bool Evaluate(double& result)
{
    return Vars.size() >= FetchFrom ? Run<true>(result) : Run<false>(result);
}

} // namespace LemmPars
