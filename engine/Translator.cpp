// The translator: one left-to-right pass from the worksheet text to Code,
// with an operator stack in the manner of the shunting-yard method.
//
// The pass keeps its whole state in locals (the scan position, the token,
// the previous token, the operator stack's top, where Code and Consts are
// written), so that it stays in registers instead of being stored and read
// back around every character the pass writes. The engine's globals (Token,
// ScanPos, OpStack, Settled, the lengths of Code and Consts) receive it when
// the pass ends, however it ends.
#include "engine/ExactScale.h"
#include "engine/LemmPars.h"
#include "engine/NameIndex.h"
#include "engine/TokenScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/Cp1251.h"

namespace LemmPars {

namespace {

using Cp1251::literal;

constexpr auto NoText = literal(u8"Не введено никакого текста");
constexpr auto MissingParenthesis = literal(u8"Пропущена скобка после функции в позиции ");
constexpr auto SeparatorBefore = literal(u8"В позиции ");
constexpr auto SeparatorAfter = literal(u8" должен быть разделитель");
constexpr auto BadNumberAt = literal(u8"Ошибка в позициях ");
constexpr auto UnclosedParenthesis = literal(u8"Лишняя открытая скобка");
constexpr auto PositionBefore = literal(u8"Позиция ");
constexpr auto TwoOperatorsAfter = literal(u8": два подряд символа операции");
constexpr auto MisplacedEqualsAfter = literal(u8": символ \"=\" здесь недопустим");
constexpr auto BadParenthesisAt = literal(u8"Ошибочная скобка в позиции ");
constexpr auto BadOperationAt = literal(u8"Ошибочная операция в позиции ");
constexpr auto ExtraClosingParenthesis = literal(u8"Лишняя закрытая скобка");
constexpr auto UnknownCharacterAt = literal(u8"Непонятный символ в позиции ");
constexpr auto TextTooLong = literal(u8"Текст слишком длинный: позиции после 2147483645 не умещаются в 32 бита");
constexpr auto OverflowBefore = literal(u8"Переполнение: число в позициях ");
constexpr auto OverflowAfter = literal(u8" выходит за пределы 64-битного диапазона");

constexpr std::size_t NameSpacing = 32;

// Positions run to two past the end of the text (an unclosed '{' at its end).
constexpr std::size_t LongestText = std::numeric_limits<std::int32_t>::max() - 2;

// Appends the message `before` + position + `after`, which names the
// characters `span`, built in one piece: a text of garbage can give a message
// for every character.
void Say(std::string_view before, std::int32_t position, std::string_view after, TSpan span)
{
    char digits[12];
    const auto digitCount = static_cast<std::size_t>(std::to_chars(std::begin(digits), std::end(digits), position).ptr - digits);
    std::string message;
    message.reserve(before.size() + digitCount + after.size());
    message.append(before).append(digits, digitCount).append(after);
    AddMessage(std::move(message), span);
}

// A message that names the one character at `position`.
void Say(std::string_view before, std::int32_t position, std::string_view after = {})
{
    Say(before, position, after, {position, position});
}

// ---- Writing Code, Consts and the operator stack ----
//
// The pass writes each through a pointer into room it has made: the vector
// grows a chunk at a time, and is cut to what was written when the pass ends.

template <typename T>
struct TOutput {
    T* next;
    T* limit;
};

// The room grows by what it holds, from FirstChunk up to OutputChunk at a
// time, so that what is made ready but never written costs little.
constexpr std::size_t FirstChunk = 64;
constexpr std::size_t OutputChunk = 1 << 16;

// Room for at least one more element after the `written` first ones.
template <typename T>
[[gnu::noinline]] TOutput<T> Grow(std::vector<T>& target, std::size_t written)
{
    target.resize(written + std::clamp<std::size_t>(written, FirstChunk, OutputChunk));
    return {target.data() + written, target.data() + target.size()};
}

template <typename T>
std::size_t Written(const std::vector<T>& target, const TOutput<T>& output)
{
    return static_cast<std::size_t>(output.next - target.data());
}

template <typename T>
inline void Append(std::vector<T>& target, TOutput<T>& output, T element)
{
    if (output.next == output.limit)
        output = Grow(target, Written(target, output));
    *output.next++ = element;
}

// ---- The operator stack ----
//
// The top is held apart, in a register; the entries below it are written
// into OpStack like Code. The sentinel '0' at the bottom is never popped.

// How an operator-stack entry ranks: the sentinel, '(', '+' '-' 'M', '*' '/',
// '^', a function's marker.
enum Rank : std::uint8_t { RankSentinel, RankOpen, RankAdditive, RankMultiplicative, RankPower, RankMarker, RankNone };

constexpr std::array<Rank, 256> Ranks = [] {
    std::array<Rank, 256> ranks{};
    ranks.fill(RankNone);
    ranks['0'] = RankSentinel;
    ranks['('] = RankOpen;
    ranks['+'] = ranks['-'] = ranks['M'] = RankAdditive;
    ranks['*'] = ranks['/'] = RankMultiplicative;
    ranks['^'] = RankPower;
    for (int marker = 128; marker < 128 + FuncCount; ++marker)
        ranks[marker] = RankMarker;
    return ranks;
}();

// The rank of each operator token's character.
constexpr std::array<Rank, 256> TokenRanks = [] {
    std::array<Rank, 256> ranks{};
    ranks['+'] = ranks['-'] = ranks['M'] = RankAdditive;
    ranks['*'] = ranks['/'] = RankMultiplicative;
    ranks['^'] = RankPower;
    return ranks;
}();

// ---- Names waiting for their Vars entry ----
//
// Looking a name up in a large index misses the cache. A name therefore
// waits while the next ones are read, its slot already on its way, and is
// looked up when PendingCapacity names wait or the translation ends: the
// misses overlap instead of stalling one after the other. Names are looked
// up in text order, so Vars keeps the order of first use. An index of at
// most DirectSlots slots stays in the cache, and its names are looked up at
// once; the index only grows during a translation, so no name looked up at
// once ever overtakes a waiting one.

constexpr std::size_t DirectSlots = 1 << 13;

struct TPendingName {
    std::int32_t TextPos;    // where the name stands in the text
    std::int32_t TextLength; // how many characters it has
    std::uint64_t Key;       // its key in the name index
    std::uint32_t Mixed;     // and its mixed hash
    std::size_t CodeAt;      // the Code element that receives its code, or AssignTarget
};

constexpr std::size_t PendingCapacity = 16;
// CodeAt of a statement's assignment target: its code goes to the pass's pending target.
constexpr std::size_t AssignTarget = static_cast<std::size_t>(-1);
// The pending target while the target's name waits.
constexpr std::int32_t TargetWaiting = -1;

std::array<TPendingName, PendingCapacity> PendingNames; // a ring, by sequence number
std::uint64_t FirstPending; // sequence number of the oldest waiting name
std::uint64_t NextPending;  // sequence number of the next name to wait
std::uint64_t TargetName;   // sequence number of the name the pending target waits for

// Looks the oldest waiting name up and gives its code to the element that
// waits for it, or to `pendingTarget`.
void ResolveOldestName(const char* base, std::int32_t& pendingTarget)
{
    const TPendingName name = PendingNames[FirstPending % PendingCapacity];
    const std::uint64_t sequence = FirstPending++;
    const std::int32_t code = VarBase + NameIndex::FindOrAdd(
        {base + name.TextPos, static_cast<std::size_t>(name.TextLength)}, name.Key, name.Mixed);
    if (name.CodeAt != AssignTarget)
        Code[name.CodeAt] = code;
    else if (pendingTarget == TargetWaiting && TargetName == sequence)
        pendingTarget = code;
}

void ResolvePendingNames(const char* base, std::int32_t& pendingTarget)
{
    while (FirstPending != NextPending)
        ResolveOldestName(base, pendingTarget);
}

// The name at `textPos` waits for its code in Code element `codeAt`.
inline void AwaitName(const char* base, std::int32_t& pendingTarget, std::int32_t textPos, std::int32_t textLength,
                      std::uint64_t key, std::size_t codeAt)
{
    if (NextPending - FirstPending == PendingCapacity)
        ResolveOldestName(base, pendingTarget);
    const std::uint32_t mixed = NameIndex::MixedOf(key);
    __builtin_prefetch(&NameIndex::Slots[mixed & (NameIndex::Slots.size() - 1)]);
    PendingNames[NextPending++ % PendingCapacity] = {textPos, textLength, key, mixed, codeAt};
}

// The key of the name of `nameLength` characters at `pos`, and the built-in
// function it names (0: none). A short name's characters are read as one
// word, also past its end while that stays within the text and its final NUL.
struct TNameKey {
    std::uint64_t Key;
    int Function;
};

inline TNameKey NameKeyAt(const char* base, std::int32_t length, std::int32_t pos, std::int32_t nameLength)
{
    const std::string_view name(base + pos, static_cast<std::size_t>(nameLength));
    if (static_cast<std::size_t>(nameLength) > NameIndex::ShortName)
        return {NameIndex::LongKey(name), 0};
    const std::uint64_t key = pos + 6 <= length
                                  ? NameIndex::ShortKey(NameIndex::WordAt(base + pos), name.size())
                                  : NameIndex::KeyOf(name);
    return {key, TokenScanner::FunctionOfKey(key)};
}

// Where a number that starts at `pos` ends, and its value when it is plain:
// digits with at most one decimal separator `separator`, and at most
// ExactDigits digits, as most literals are, read on the way. A number runs
// over every character outside OperatorChars, and over the sign of an
// exponent ("1e-5" is one token).
struct TNumberScan {
    std::int32_t End;
    bool Plain;
    long double Value; // when Plain
};

inline TNumberScan ScanNumberAt(const char* base, std::int32_t length, std::int32_t pos, char separator)
{
    using TokenScanner::ClassOf;
    using TokenScanner::EndsToken;
    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int fractionFrom = -1; // digits before the separator; -1: none yet
    bool plain = true;
    std::int32_t end = pos;
    for (; end <= length && !(ClassOf(base[end]) & EndsToken); ++end) {
        const auto digit = static_cast<unsigned>(base[end] - '0');
        if (digit < 10) {
            mantissa = mantissa * 10 + digit;
            ++digitCount;
        } else if (base[end] == separator && fractionFrom < 0) {
            fractionFrom = digitCount;
        } else {
            plain = false;
        }
    }
    if (plain && digitCount <= ExactDigits)
        return {end, true, ScaleExactly(mantissa, fractionFrom < 0 ? 0 : fractionFrom - digitCount)};
    while (end <= length && (base[end] == '-' || base[end] == '+') && (base[end - 1] == 'E' || base[end - 1] == 'e')) {
        ++end;
        while (end <= length && !(ClassOf(base[end]) & EndsToken))
            ++end;
    }
    return {end, false, 0.0L};
}

// The pass's classes: the scanner's, with NUL as End; a NUL inside the text is a blank.
constexpr std::array<TokenScanner::TokenClass, 256> PassClasses = [] {
    std::array<TokenScanner::TokenClass, 256> classes{};
    for (int code = 0; code < 256; ++code)
        classes[code] = static_cast<TokenScanner::TokenClass>(TokenScanner::CharClasses[code] & TokenScanner::ClassBits);
    classes[0] = TokenScanner::End;
    return classes;
}();

bool IsOperand(std::uint8_t kind)
{
    return kind == skNumber || kind == skIdent || kind == skFunction;
}

// The statement being translated.
struct TStatement {
    bool AtStart = true;            // only names and unrecognised characters so far
    std::int32_t PendingTarget = 0; // variable code of the assignment target; 0: none
    bool NameWaits = false;         // the latest name waits for its Vars entry
};
TStatement Statement;

// What the pass leaves in the engine's globals when it ends, however it ends;
// the token's place, end and value are there already.
struct TPassEnd {
    std::size_t CodeWritten;
    std::size_t ConstsWritten;
    std::size_t OperatorsBelow; // the operator stack's entries below its top
    unsigned Top;
    std::int32_t ScanPos;
    std::uint8_t TokenKind;
    std::int32_t TokenStartPos; // for the end of the text, where it ended
    std::int32_t TokenLength;
    char TokenFirst;
};

[[gnu::noinline]] void LeavePass(const TPassEnd& end)
{
    Code.resize(end.CodeWritten);
    Consts.resize(end.ConstsWritten);
    OpStack.resize(end.OperatorsBelow);
    OpStack.push_back(static_cast<char>(end.Top));
    ScanPos = end.ScanPos;
    Token.Kind = end.TokenKind;
    Token.BadNumber = false;
    Token.StartPos = end.TokenStartPos;
    Token.TextLength = end.TokenLength;
    Token.First = end.TokenFirst;
}

// The pass's steps are lambdas over its locals; each is taken into the pass,
// or its captures would have to live in memory for the whole pass.
#define ALWAYS_INLINE __attribute__((always_inline))

// The pass over the text of `length` characters (at least one) at position
// 1 of `base`, from the first token, which starts at `pos`. True when it
// reached the end of the text; false when two operators in a row stopped it.
bool TranslatePass(const char* const base, const std::int32_t length, std::int32_t pos)
{
    using namespace TokenScanner;

    // The token just read (and, until the next one has been read, the previous one).
    std::uint8_t kind = skUnknown;
    char first = ' '; // its first character, 'M' for a unary minus
    // What is read seldom stays in memory, so that the registers hold what
    // every token reads. The token's place, and the latest name's or
    // number's end and value, go straight to Token; Settled is the engine's.
    std::int32_t& tokenPos = Token.TextPos;
    tokenPos = pos;
    std::int32_t& endPos = Token.EndPos; // the last character of the latest name or number
    double& value = Token.Value;         // the latest number's value or function's index
    bool& settled = Settled;
    bool& atStart = Statement.AtStart;
    std::int32_t& pendingTarget = Statement.PendingTarget;
    bool& nameWaits = Statement.NameWaits;
    Statement = {};
    const char separator = DecimalSeparator;
    // Where the pass writes.
    TOutput<std::int32_t> code{Code.data(), Code.data()};
    TOutput<double> consts{Consts.data(), Consts.data()};
    OpStack.clear();
    TOutput<char> below{OpStack.data(), OpStack.data()};
    unsigned top = '0';

    const auto emit = [&](std::int32_t element) ALWAYS_INLINE { Append(Code, code, element); };
    const auto push = [&](unsigned entry) ALWAYS_INLINE {
        Append(OpStack, below, static_cast<char>(top));
        top = entry;
    };
    const auto pop = [&]() ALWAYS_INLINE { top = static_cast<unsigned char>(*--below.next); };
    // Emits the top's opcode and pops it; markers and the others emit 0.
    const auto popEmitting = [&]() ALWAYS_INLINE {
        emit(OperatorCodes[top]);
        pop();
    };

    // Leaves the pass's state in the engine's globals. The token is of
    // `tokenKind`, starts at `startPos` (for the end, where the text ended)
    // and has `textLength` characters; the scan goes on at `pos`.
    const auto leave = [&](std::uint8_t tokenKind, std::int32_t startPos, std::int32_t textLength) ALWAYS_INLINE {
        LeavePass({Written(Code, code), Written(Consts, consts), Written(OpStack, below), top, pos, tokenKind, startPos,
                   textLength, first});
    };
    const auto leaveAtToken = [&]() ALWAYS_INLINE { leave(kind, tokenPos, pos - tokenPos); };
    const auto resolveNames = [&]() ALWAYS_INLINE { ResolvePendingNames(base, pendingTarget); };

    // A function name not followed by '(' is reported at the next token.
    const auto requireParenthesis = [&](char next) ALWAYS_INLINE {
        if (kind == skFunction && next != '(')
            Say(MissingParenthesis.view(), pos, {});
    };
    // Whether a '+', '-', '*', '/' or '^' is the second of two operators in a
    // row, which stops the translation; says so when it is.
    const auto secondInARow = [&]() ALWAYS_INLINE {
        if (kind == skOperator && first != '(' && first != ')' && first != '=') {
            Say(PositionBefore.view(), pos, TwoOperatorsAfter.view());
            return true;
        }
        return false;
    };
    // The one-character token at `pos` was read: of `tokenKind`, its first character `tokenFirst`.
    const auto tookOneCharacter = [&](std::uint8_t tokenKind, char tokenFirst) ALWAYS_INLINE {
        kind = tokenKind;
        tokenPos = pos;
        first = tokenFirst;
        ++pos;
    };
    // Pops what binds tighter than the operator `entry` of rank `rank`, then
    // replaces an equal, or pushes above a looser one; nothing above a marker.
    const auto settle = [&](unsigned entry, Rank rank) ALWAYS_INLINE {
        Rank held = Ranks[top];
        while (held > rank && held < RankMarker) {
            popEmitting();
            held = Ranks[top];
        }
        if (held == rank) {
            emit(OperatorCodes[top]);
            top = entry;
        } else if (held < rank) {
            push(entry);
        }
        settled = true;
    };
    // ';' or end of text: empty the stack down to the sentinel and close the assignment.
    const auto endStatement = [&]() ALWAYS_INLINE {
        for (;;) {
            if (top == '(') {
                AddMessage(std::string(UnclosedParenthesis.view()));
                return;
            }
            if (top == '0')
                break;
            popEmitting();
            settled = false;
        }
        if (pendingTarget != 0) {
            emit(opAssign);
            emit(pendingTarget);
            if (pendingTarget == TargetWaiting)
                PendingNames[TargetName % PendingCapacity].CodeAt = Written(Code, code) - 1;
            pendingTarget = 0;
        }
    };

    // The end of the text, reached at `pos`.
    const auto finish = [&]() ALWAYS_INLINE {
        requireParenthesis(first);
        endStatement();
        // The last token read: a name or a number ends at endPos, the others are one character.
        const std::int32_t lastLength = IsOperand(kind) ? endPos - tokenPos + 1 : 1;
        leave(skEnd, pos, lastLength);
        resolveNames();
        return Messages.empty();
    };

    try {
        // The position never passes the text's final NUL, which is always
        // there to read, except after a comment that runs to the end.
        for (;;) {
            char c = base[pos];
            if (c == ' ') // one blank between tokens, the most common
                c = base[++pos];
            switch (PassClasses[static_cast<unsigned char>(c)]) {
            case Blank:
                ++pos;
                break;
            case Comment:
                // A comment ends with the first '}' or runs to the end of the
                // text; a '{' at the very end leaves the position two past
                // the end.
                ++pos;
                while (pos < length && base[pos] != '}')
                    ++pos;
                ++pos;
                if (pos > length)
                    return finish();
                break;
            case End: // a NUL, blank inside the text
                if (pos > length)
                    return finish();
                ++pos;
                break;
            case Letter: {
                const std::int32_t end = NameEnd(base, length, pos);
                const std::int32_t nameLength = end - pos;
                const auto [key, function] = NameKeyAt(base, length, pos, nameLength);
                requireParenthesis(c);
                if (function) {
                    push(127u + static_cast<unsigned>(function));
                    atStart = false;
                    value = function;
                    kind = skFunction;
                } else {
                    if (IsOperand(kind))
                        Say(SeparatorBefore.view(), pos, SeparatorAfter.view());
                    nameWaits = NameIndex::Slots.size() > DirectSlots;
                    if (nameWaits) {
                        emit(0);
                        AwaitName(base, pendingTarget, pos, nameLength, key, Written(Code, code) - 1);
                    } else {
                        emit(VarBase + NameIndex::FindOrAdd({base + pos, static_cast<std::size_t>(nameLength)}, key,
                                                            NameIndex::MixedOf(key)));
                    }
                    kind = skIdent;
                }
                tokenPos = pos;
                first = c;
                endPos = end - 1;
                pos = end;
                break;
            }
            case Digit: {
                const TNumberScan number = ScanNumberAt(base, length, pos, separator);
                const std::int32_t end = number.End;
                const std::string_view digits(base + pos, static_cast<std::size_t>(end - pos));
                long double converted = number.Value;
                const bool bad = !number.Plain && !TextToNumber(digits, converted);
                const auto stored = static_cast<double>(converted);
                if (!bad && std::isinf(stored)) {
                    // The one failure that leaves the translation.
                    tokenPos = pos;
                    first = c;
                    kind = skNumber;
                    pos = end;
                    leaveAtToken();
                    Token.Text = digits;
                    throw EEngineError(std::string(OverflowBefore.view()) + std::to_string(tokenPos) + " - "
                                       + std::to_string(end - 1) + std::string(OverflowAfter.view()));
                }
                requireParenthesis(c);
                if (IsOperand(kind))
                    Say(SeparatorBefore.view(), pos, SeparatorAfter.view());
                endPos = end - 1;
                if (bad) {
                    Say(BadNumberAt.view(), pos, " - " + std::to_string(endPos), {pos, endPos});
                } else {
                    value = stored;
                    emit(LiteralCode(static_cast<std::int32_t>(Written(Consts, consts))));
                    Append(Consts, consts, stored);
                }
                atStart = false;
                kind = skNumber;
                tokenPos = pos;
                first = c;
                pos = end;
                break;
            }
            case Plus:
            case Minus:
            case Times:
            case Divide:
            case Power: {
                requireParenthesis(c);
                if (secondInARow()) {
                    tookOneCharacter(skOperator, c);
                    leaveAtToken();
                    resolveNames();
                    return false;
                }
                char entry = c;
                if (c == '+' || c == '-') {
                    // A sign after the start of a statement or '(': a unary
                    // '+' is dropped, a unary '-' becomes 'M'.
                    if (kind == skUnknown || first == '(') {
                        if (c == '+')
                            goto operatorRead;
                        entry = 'M';
                    }
                    settle(static_cast<unsigned char>(entry), RankAdditive);
                } else {
                    settled = true;
                    if (first == '(')
                        Say(BadOperationAt.view(), pos);
                    else
                        settle(static_cast<unsigned char>(entry), TokenRanks[static_cast<unsigned char>(c)]);
                }
            operatorRead:
                atStart = false;
                tookOneCharacter(skOperator, entry);
                break;
            }
            case Open:
                settled = true;
                if (kind == skIdent || kind == skNumber)
                    Say(BadParenthesisAt.view(), pos);
                else
                    push('(');
                atStart = false;
                tookOneCharacter(skOperator, c);
                break;
            case Close: {
                requireParenthesis(c);
                Rank held = Ranks[top];
                while (held >= RankAdditive && held <= RankPower) {
                    popEmitting();
                    held = Ranks[top];
                }
                if (held == RankSentinel) {
                    AddMessage(std::string(ExtraClosingParenthesis.view()));
                } else if (held == RankOpen) {
                    pop();
                    if (Ranks[top] == RankMarker) {
                        emit(27 - static_cast<std::int32_t>(top));
                        pop();
                    }
                }
                settled = true;
                atStart = false;
                tookOneCharacter(skOperator, c);
                break;
            }
            case Equals:
                requireParenthesis(c);
                settled = true;
                if (atStart && kind == skIdent) {
                    if (nameWaits) {
                        // The name just read is the newest waiting one.
                        TargetName = NextPending - 1;
                        PendingNames[TargetName % PendingCapacity].CodeAt = AssignTarget;
                        pendingTarget = TargetWaiting;
                    } else {
                        pendingTarget = code.next[-1];
                    }
                    --code.next;
                    tookOneCharacter(skUnknown, c);
                } else {
                    Say(PositionBefore.view(), pos, MisplacedEqualsAfter.view());
                    tookOneCharacter(skOperator, c);
                }
                atStart = false;
                break;
            case Semicolon:
                requireParenthesis(c);
                tookOneCharacter(skSemicolon, c);
                endStatement();
                if (CancelRequested.load(std::memory_order_relaxed)) {
                    leaveAtToken();
                    throw ERunCancelled();
                }
                atStart = true;
                kind = skUnknown;
                break;
            case Unknown:
                requireParenthesis(c);
                Say(UnknownCharacterAt.view(), pos);
                tookOneCharacter(skUnknown, c);
                break;
            default:
                __builtin_unreachable();
            }
        }
    } catch (const EEngineError&) {
        resolveNames(); // what was read before the failure stays in Vars and Code
        throw;
    } catch (const ERunCancelled&) {
        resolveNames();
        throw;
    } catch (...) {
        // Out of memory somewhere: Code and Consts keep what was written.
        leaveAtToken();
        resolveNames();
        throw;
    }
}

#undef ALWAYS_INLINE

} // namespace

// worksheet = statement { ';' statement }
// statement = [ name '=' ] expression
bool Translate(const std::string& text)
{
    if (text.size() > LongestText)
        throw EEngineError(std::string(TextTooLong.view()));
    ResetEngine();
    // Reserved room is only address space until it is written, and saves
    // copying the program each time it would outgrow its room: a copy holds
    // the old and the new room at once. The densest text ("1;1;...") takes
    // one code element a character and one literal every two.
    Code.reserve(text.size() + 2);
    Consts.reserve(text.size() / 2 + 1);
    // Room for a name every NameSpacing characters, which holds the names of
    // most worksheets: growing Vars moves every entry to fresh pages.
    Vars.reserve(text.size() / NameSpacing + 2);
    OpStack.assign(1, '0');
    FirstPending = NextPending = 0;
    Token.TextLength = 0; // no token read from this text yet
    const auto length = static_cast<std::int32_t>(text.size());
    const char* const base = text.data() - 1;
    TokenScanner::TokenClass first = TokenScanner::End;
    if (length == 0) {
        Token.Kind = skEnd;
    } else {
        ScanPos = 1;
        first = TokenScanner::StartToken(base, length);
    }
    if (first == TokenScanner::End) {
        AddMessage(std::string(NoText.view()));
        return false;
    }
    const bool translated = TranslatePass(base, length, ScanPos);
    TokenScanner::KeepTokenText(text);
    return translated;
}

} // namespace LemmPars
