// The evaluator: runs Code on a stack of 64-bit floats and stores assigned
// values into Vars. Every step that would fault under the program's
// floating-point settings (invalid operation, division by zero, overflow)
// fails the evaluation instead; underflow is silent.
//
// The run is a threaded interpreter: each step ends by jumping straight to
// the step of the next element (GNU labels as values), so that every step
// has a jump of its own for the processor to predict. The stack keeps its top
// value in a register, and an operand that an operator follows is combined
// with the top at once, without a round trip through the stack.
#include "engine/LemmPars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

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

// A step that fails yields NaN, so that the run checks one finite result.
constexpr double Failed = std::numeric_limits<double>::quiet_NaN();

// x - x is 0 for a finite x and NaN otherwise; unlike std::isfinite the test
// needs no constants from memory.
inline bool Finite(double x)
{
    const double difference = x - x;
    return difference == difference;
}

// The steps computed in the 80-bit format are called, not inlined: their
// operand passes through memory to the x87 unit, and inlined they make the
// compiler keep the run's stack top in memory throughout.
[[gnu::noinline]] double PowerValue(double a, double b)
{
    return Power(a, b).value_or(Failed);
}

[[gnu::noinline]] double WideExp(double x)
{
    return static_cast<double>(std::exp(static_cast<long double>(x)));
}

[[gnu::noinline]] double WideArccos(double x)
{
    return static_cast<double>(std::acos(static_cast<long double>(x)));
}

[[noreturn, gnu::noinline, gnu::cold]] void StopRun()
{
    throw ERunCancelled();
}

// What a Code element does. ORDER Step: the labels of Evaluate's `steps`
// follow this enum.
enum Step : std::uint8_t {
    Invalid, Variable, Literal, WideLiteral,
    Add, Sub, Mul, Div, Pow, Neg, Assign,
    Exp, Sin, Cos, Sqrt, Abs, Ln, Tg, Arctg, Arccos,
    StepCount
};

// The step of each element clamped to Lowest ... VarBase, by element -
// Lowest: every variable clamps to VarBase, every wide literal to Lowest or
// Lowest + 1.
constexpr std::int32_t Lowest = WideLiteralBase - VarBase - 1;
constexpr std::size_t TableSize = VarBase - Lowest + 1;
constexpr std::array<Step, TableSize> StepTable = [] {
    std::array<Step, TableSize> steps{};
    const auto set = [&steps](std::int32_t element, Step step) { steps[element - Lowest] = step; };
    set(Lowest, WideLiteral);
    set(Lowest + 1, WideLiteral);
    for (std::int32_t literal = 0; literal < VarBase; ++literal)
        set(literal, Literal);
    set(VarBase, Variable);
    set(opAdd, Add);
    set(opSub, Sub);
    set(opMul, Mul);
    set(opDiv, Div);
    set(opPow, Pow);
    set(opNeg, Neg);
    set(opAssign, Assign);
    set(opExp, Exp);
    set(opSin, Sin);
    set(opCos, Cos);
    set(opSqrt, Sqrt);
    set(opAbs, Abs);
    set(opLn, Ln);
    set(opTg, Tg);
    set(opArctg, Arctg);
    set(opArccos, Arccos);
    return steps;
}();

// The values of Vars, packed together for the run: a Vars entry keeps its
// name beside its value, 40 bytes apart, while the packed copy holds eight
// values to a cache line, so many more of them stay in the cache. Written
// back when the run ends, however it ends.
class PackedValues {
public:
    PackedValues() : values_(Vars.size())
    {
        for (std::size_t index = 0; index < values_.size(); ++index)
            values_[index] = Vars[index].Value;
    }
    ~PackedValues()
    {
        for (std::size_t index = 0; index < values_.size(); ++index)
            Vars[index].Value = values_[index];
    }
    PackedValues(const PackedValues&) = delete;
    PackedValues& operator=(const PackedValues&) = delete;

    double* data() { return values_.data(); }
    std::size_t size() const { return values_.size(); }

private:
    std::vector<double> values_;
};

// Where the assignments run are recorded, when RecordAssignments asks: room
// for a block's worth is made before each block, so that the record needs no
// capacity check and no call within one. Assigned is cut to what was written
// when the run ends, however it ends.
class AssignmentRecord {
public:
    AssignmentRecord() { Assigned.clear(); }
    ~AssignmentRecord()
    {
        if (next)
            Assigned.resize(written());
    }
    AssignmentRecord(const AssignmentRecord&) = delete;
    AssignmentRecord& operator=(const AssignmentRecord&) = delete;

    // Room for `count` more, when recording.
    void makeRoom(std::size_t count)
    {
        if (!RecordAssignments)
            return;
        const std::size_t done = written();
        if (Assigned.size() < done + count)
            Assigned.resize(std::max(done + count, 2 * Assigned.size()));
        next = Assigned.data() + done;
    }

    TAssigned* next = nullptr; // where the next one goes; none while not recording

private:
    std::size_t written() const { return next ? static_cast<std::size_t>(next - Assigned.data()) : 0; }
};

// Code runs in blocks of this many elements. An element pushes at most one
// value, so the stack is grown once before a block and its pushes need no
// capacity check.
constexpr std::size_t BlockSize = 1024;

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wgnu-label-as-value"
#endif

// program = { operand | operator | function | opAssign target }
// The steps' jumps are dense, and how they fall on 64-byte lines changes
// their prediction: aligned, the run's speed does not move with the size of
// the code linked before it.
[[gnu::aligned(64)]] bool Evaluate(double& result)
{
    const std::int32_t* const code = Code.data();
    const std::size_t size = Code.size();
    const double* const consts = Consts.data();
    const std::size_t constCount = Consts.size();
    PackedValues packed;
    double* const vars = packed.data();
    const std::size_t varCount = packed.size();
    AssignmentRecord record;

    // ORDER Step: one label per Step, in the enum's order. The count is
    // checked below; labels cannot be matched to the enum's names, so the
    // order is kept by eye.
    static void* const steps[] = {
        &&invalid, &&variable, &&literal, &&wideLiteral, &&add, &&sub, &&mul, &&div, &&pow, &&neg, &&assign,
        &&exp, &&sin, &&cos, &&sqrt, &&abs, &&ln, &&tg, &&arctg, &&arccos,
    };
    static_assert(std::size(steps) == StepCount, "steps needs one label per Step");
    static const std::array<void*, TableSize> targets = [] {
        std::array<void*, TableSize> all{};
        for (std::size_t slot = 0; slot < TableSize; ++slot)
            all[slot] = steps[StepTable[slot]];
        return all;
    }();

    // The values under the top, from slots[1] on; a push stores the top at
    // `below`, which with an empty stack writes the unused slots[0]. Between
    // blocks the top waits at slots[depth]: kept in a register across the
    // calls that grow the stack, it would live in memory all along.
    std::vector<double> slots;
    std::size_t depth = 0;
    std::size_t i = 0;
    while (i < size) {
        const std::size_t blockEnd = std::min(size, i + BlockSize);
        if (slots.size() < depth + BlockSize + 1)
            slots.resize(std::max(depth + BlockSize + 1, 2 * slots.size()));
        record.makeRoom(BlockSize);
        double* const base = slots.data();
        double* below = base + depth;
        double top = *below;
        std::int32_t element;

// Jumps to the step of element i.
#define DISPATCH                                                                                                       \
    do {                                                                                                               \
        element = code[i];                                                                                             \
        goto *targets[std::clamp(element, Lowest, VarBase) - Lowest];                                                  \
    } while (0)
#define NEXT                                                                                                           \
    do {                                                                                                               \
        if (++i >= blockEnd)                                                                                           \
            goto blockDone;                                                                                            \
        DISPATCH;                                                                                                      \
    } while (0)
// A step's result replaces the top; a result that is not a finite number fails.
#define FINISH(expression)                                                                                             \
    do {                                                                                                               \
        top = (expression);                                                                                            \
        if (!Finite(top))                                                                                              \
            return false;                                                                                              \
        NEXT;                                                                                                          \
    } while (0)
// The operators, each as element, label and the result from x (below) and y (on top).
#define OPERATORS(X)                                                                                                   \
    X(opAdd, add, x + y)                                                                                               \
    X(opSub, sub, x - y)                                                                                               \
    X(opMul, mul, x * y)                                                                                               \
    X(opDiv, div, y == 0 ? Failed : x / y)                                                                             \
    X(opPow, pow, PowerValue(x, y))
#define COMBINED(element, label, expression)                                                                           \
    case element: {                                                                                                    \
        ++i;                                                                                                           \
        const double x = top;                                                                                          \
        const double y = operand;                                                                                      \
        FINISH(expression);                                                                                            \
    }
// Pushes `value`, or, when an operator follows, applies that to the top and
// `value` at once. The operand lives within its step: a value that reached
// from one step to another would be kept in memory, as any step might read it.
#define PUSH(value)                                                                                                    \
    do {                                                                                                               \
        const double operand = (value);                                                                                \
        if (i + 1 < size && below != base) {                                                                           \
            switch (code[i + 1]) {                                                                                     \
                OPERATORS(COMBINED)                                                                                    \
            default: break;                                                                                            \
            }                                                                                                          \
        }                                                                                                              \
        *below++ = top;                                                                                                \
        top = operand;                                                                                                 \
        NEXT;                                                                                                          \
    } while (0)
#define FUNCTION(label, expression)                                                                                    \
    label:                                                                                                             \
        if (below == base)                                                                                             \
            return false;                                                                                              \
        {                                                                                                              \
            const double x = top;                                                                                      \
            FINISH(expression);                                                                                        \
        }
#define OPERATOR(element, label, expression)                                                                           \
    label:                                                                                                             \
        if (below - base < 2)                                                                                          \
            return false;                                                                                              \
        {                                                                                                              \
            const double x = *--below;                                                                                 \
            const double y = top;                                                                                      \
            FINISH(expression);                                                                                        \
        }

        DISPATCH;
    variable: {
        const auto index = static_cast<std::size_t>(element - VarBase);
        if (index >= varCount)
            return false;
        PUSH(vars[index]);
    }
    literal:
        if (static_cast<std::size_t>(element) >= constCount)
            return false;
        PUSH(consts[element]);
    wideLiteral: {
        const auto index = static_cast<std::size_t>(WideLiteralBase - element);
        if (index >= constCount)
            return false;
        PUSH(consts[index]);
    }
    assign: {
        // The target follows; as the last element of Code it also runs,
        // pushing the value just assigned.
        if (below == base || i + 1 == size)
            return false;
        const std::int32_t target = code[i + 1];
        if (target < VarBase || static_cast<std::size_t>(target - VarBase) >= varCount)
            return false;
        vars[target - VarBase] = top;
        if (record.next)
            *record.next++ = {target - VarBase, top};
        top = *--below;
        if (CancelRequested.load(std::memory_order_relaxed))
            StopRun();
        if (i + 2 != size)
            ++i;
        NEXT;
    }
    neg:
        if (below == base)
            return false;
        top = -top;
        NEXT;
    abs:
        if (below == base)
            return false;
        top = std::fabs(top);
        NEXT;
        FUNCTION(exp, WideExp(x))
        FUNCTION(sin, std::sin(x))
        FUNCTION(cos, std::cos(x))
        FUNCTION(sqrt, x < 0 ? Failed : std::sqrt(x))
        FUNCTION(ln, x <= 0 ? Failed : std::log(x))
        FUNCTION(tg, std::tan(x))
        FUNCTION(arctg, std::atan(x))
        FUNCTION(arccos, std::fabs(x) > 1 ? Failed : WideArccos(x))
        OPERATORS(OPERATOR)
    invalid:
        return false;
    blockDone:
        *below = top;
        depth = static_cast<std::size_t>(below - base);
    }
#undef OPERATOR
#undef FUNCTION
#undef PUSH
#undef COMBINED
#undef OPERATORS
#undef FINISH
#undef NEXT
#undef DISPATCH
    if (depth != 0)
        result = slots[depth];
    return true;
}

#pragma GCC diagnostic pop

} // namespace LemmPars
