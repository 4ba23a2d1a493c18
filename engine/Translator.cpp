// The translator: one left-to-right pass from the worksheet text to Code,
// with an operator stack in the manner of the shunting-yard method.
//
// The pass reads its tokens itself, by the rules ScanToken reads by
// (TokenRules.h), and builds no token on the way: what every token reads
// and writes (the scan position, the previous token, the operator stack's
// top, where Code and Consts are written) is held by one object whose
// steps are all taken into the pass, so that it stays in registers instead
// of being stored and read back around every character the pass writes.
// The engine's globals receive it when the pass ends, however it ends.
#include "engine/LemmPars.h"
#include "engine/NameIndex.h"
#include "engine/TokenRules.h"
#include "engine/TokenScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/Cp1251.h"

namespace LemmPars {

namespace {

using namespace TokenRules;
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

constexpr std::size_t NameSpacing = 32;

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

bool IsOperand(std::uint8_t kind)
{
    return kind == skNumber || kind == skIdent || kind == skFunction;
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
[[gnu::always_inline]] inline void Append(std::vector<T>& target, TOutput<T>& output, T element)
{
    if (output.next == output.limit)
        output = Grow(target, Written(target, output));
    *output.next++ = element;
}

// How an operator-stack entry ranks: the sentinel, '(', '+' '-' 'M', '*' '/',
// '^', a function's marker. An operator pops what ranks above it (up to a
// marker), replaces its equal and goes above what ranks below it.
enum Rank : std::uint8_t { RankSentinel, RankOpen, RankAdditive, RankMultiplicative, RankPower, RankMarker, RankNone };

constexpr std::array<Rank, 256> Ranks = [] {
    std::array<Rank, 256> ranks{};
    ranks.fill(RankNone);
    ranks['0'] = RankSentinel;
    ranks['('] = RankOpen;
    ranks['+'] = ranks['-'] = ranks['M'] = RankAdditive;
    ranks['*'] = ranks['/'] = RankMultiplicative;
    ranks['^'] = RankPower;
    for (int n = 1; n <= FuncCount; ++n)
        ranks[FunctionMarker(n)] = RankMarker;
    return ranks;
}();

// ---- Names waiting for their Vars entry ----
//
// Looking a name up in a large index misses the cache. A name therefore
// waits while the next ones are read, its slot already on its way, and is
// looked up when Capacity names wait or the translation ends: the misses
// overlap instead of stalling one after the other. Names are looked up in
// text order, so Vars keeps the order of first use. An index of at most
// DirectSlots slots stays in the cache, and its names are looked up at
// once; the index only grows during a translation, so no name looked up at
// once ever overtakes a waiting one.

constexpr std::size_t DirectSlots = 1 << 13;

// The Code element a waiting name's code goes to when it is the statement's
// assignment target, which has no element of its own until the statement ends.
constexpr std::size_t AssignTarget = static_cast<std::size_t>(-1);

// The statement's pending target while the target's name waits.
constexpr std::int32_t TargetWaiting = -1;

// The state of the statement being translated, which few tokens touch.
struct TStatement {
    bool AtStart = true;            // only names and unrecognised characters so far
    std::int32_t PendingTarget = 0; // variable code of the assignment target; TargetWaiting; 0: none
    bool NameWaits = false;         // the latest name waits for its Vars entry
};

class TWaitingNames {
public:
    static constexpr std::size_t Capacity = 32;

    // The name of `length` characters at `textPos` waits for its code, which
    // goes to Code element `codeAt`.
    void Await(const char* base, TStatement& statement, std::int32_t textPos, std::int32_t length,
               std::uint64_t key, std::size_t codeAt)
    {
        if (next_ - first_ == Capacity)
            ResolveOldest(base, statement);
        const std::uint32_t mixed = NameIndex::MixedOf(key);
        __builtin_prefetch(&NameSlots[mixed & (NameSlots.size() - 1)]);
        names_[next_++ % Capacity] = {textPos, length, key, mixed, codeAt};
        // A long name is compared with the characters LongNames holds for
        // it, fetched on the way once its slot has arrived.
        if (next_ - first_ > CharactersStage)
            FetchLongName(names_[(next_ - 1 - CharactersStage) % Capacity]);
    }

    // The newest waiting name is the statement's assignment target.
    void MakeNewestTarget(TStatement& statement)
    {
        target_ = next_ - 1;
        names_[target_ % Capacity].CodeAt = AssignTarget;
        statement.PendingTarget = TargetWaiting;
    }

    // The target's code, still waiting, goes to Code element `codeAt`.
    void PlaceTarget(std::size_t codeAt) { names_[target_ % Capacity].CodeAt = codeAt; }

    void ResolveAll(const char* base, TStatement& statement)
    {
        while (first_ != next_)
            ResolveOldest(base, statement);
    }

private:
    // How many names later than its slot a waiting long name's characters are fetched.
    static constexpr std::size_t CharactersStage = Capacity / 2;

    struct TName {
        std::int32_t TextPos;    // where the name stands in the text
        std::int32_t TextLength; // how many characters it has
        std::uint64_t Key;       // its key in the name index
        std::uint32_t Mixed;     // and its mixed hash
        std::size_t CodeAt;      // the Code element that receives its code, or AssignTarget
    };

    // Fetches the characters of the long name whose key the name has.
    static void FetchLongName(const TName& name)
    {
        if (NameIndex::IsShortKey(name.Key))
            return;
        const std::size_t mask = NameSlots.size() - 1;
        for (std::size_t at = name.Mixed & mask; NameSlots[at].Index != NameIndex::EmptySlot; at = (at + 1) & mask)
            if (NameSlots[at].Key == name.Key) {
                const char* const chars = LongNames.data() + NameSlots[at].Chars;
                __builtin_prefetch(chars);
                __builtin_prefetch(chars + sizeof(std::uint32_t) + name.TextLength - 1);
                return;
            }
    }

    // Looks the oldest waiting name up and gives its code to the element
    // that waits for it, or to the statement's pending target.
    void ResolveOldest(const char* base, TStatement& statement)
    {
        const TName name = names_[first_ % Capacity];
        const std::uint64_t sequence = first_++;
        const std::int32_t code = VarBase + NameIndex::FindOrAdd(
            {base + name.TextPos, static_cast<std::size_t>(name.TextLength)}, name.Key, name.Mixed);
        if (name.CodeAt != AssignTarget)
            Code[name.CodeAt] = code;
        else if (statement.PendingTarget == TargetWaiting && target_ == sequence)
            statement.PendingTarget = code;
    }

    std::array<TName, Capacity> names_{}; // a ring, by sequence number
    std::uint64_t first_ = 0;             // sequence number of the oldest waiting name
    std::uint64_t next_ = 0;              // sequence number of the next name to wait
    std::uint64_t target_ = 0;            // sequence number of the name the pending target waits for
};

// The key of the name of `length` characters at `pos` of a text of
// `textLength` characters, and the built-in function it names (0: none). A
// short name's characters are read as one word, also past its end while
// that stays within the text and its final NUL.
struct TNameKey {
    std::uint64_t Key;
    int Function;
};

inline TNameKey NameKeyAt(const char* base, std::int32_t textLength, std::int32_t pos, std::int32_t length)
{
    const std::string_view name(base + pos, static_cast<std::size_t>(length));
    if (static_cast<std::size_t>(length) > NameIndex::ShortName)
        return {NameIndex::LongKey(name), 0};
    const std::uint64_t key = pos + 6 <= textLength ? NameIndex::ShortKey(NameIndex::WordAt(base + pos), name.size())
                                                    : NameIndex::KeyOf(name);
    return {key, FunctionOfKey(key)};
}

// What the pass leaves in the engine's globals when it ends, however it ends;
// the latest name's or number's end and value are there already.
struct TPassEnd {
    std::size_t CodeWritten;
    std::size_t ConstsWritten;
    std::size_t OperatorsBelow; // the operator stack's entries below its top
    unsigned Top;
    std::int32_t ScanPos;
    std::uint8_t TokenKind;
    std::int32_t TokenStartPos; // for the end of the text, where it ended
    std::int32_t TokenTextPos;  // where the last token read starts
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
    Token.TextPos = end.TokenTextPos;
    Token.TextLength = end.TokenLength;
    Token.First = end.TokenFirst;
}

// The steps are taken into the loop, or the pass's state would have to live
// in memory for the whole pass.
#define STEP [[gnu::always_inline]] inline

// The pass over the text of `length` characters (at least one) at position
// 1 of `base`; `Recording`: it also notes each assignment's statement in
// AssignmentSpans. The two kinds are two instantiations, so that a pass
// nobody asks to record does not pay for it.
template <bool Recording>
class TPass {
public:
    TPass(const char* base, std::int32_t length, TStatement& statement, TWaitingNames& waiting)
        : base_(base), length_(length), separator_(DecimalSeparator), statement_(statement), waiting_(waiting)
    {
    }

    // worksheet = statement { ';' statement }
    // statement = [ name '=' ] expression
    // True when the pass reached the end of the text and Messages is empty.
    STEP bool Run()
    {
        try {
            TokenClass charClass = SkipToToken();
            if (charClass == End)
                return SayNoText();
            for (;;) {
                start_ = pos_;
                if constexpr (Recording)
                    if (statementStart_ == 0)
                        statementStart_ = start_;
                const char c = base_[pos_];
                if (charClass == Digit)
                    ReadNumber(); // its value may overflow, before any message about the token
                CheckParenthesisAfterFunction();
                switch (charClass) {
                case Letter:
                    TranslateName(c);
                    break;
                case Digit:
                    TranslateNumber(c);
                    break;
                case Plus:
                case Minus:
                case Times:
                case Divide:
                case Power:
                    if (!TranslateOperator(c))
                        return false;
                    break;
                case Open:
                    TranslateOpen();
                    break;
                case Close:
                    TranslateClose();
                    break;
                case Equals:
                    TranslateEquals();
                    break;
                case Semicolon:
                    TookOneCharacter(skSemicolon, c);
                    EndStatement();
                    StopWhenCancelled();
                    statement_.AtStart = true;
                    kind_ = skUnknown;
                    if constexpr (Recording)
                        statementStart_ = 0;
                    break;
                default:
                    Say(UnknownCharacterAt.view(), start_);
                    TookOneCharacter(skUnknown, c);
                    break;
                }
                if constexpr (Recording)
                    lastEnd_ = pos_ - 1;
                charClass = SkipToToken();
                if (charClass == End)
                    return Finish();
            }
        } catch (const EEngineError&) {
            ResolveNames(); // what was read before the failure stays in Vars and Code
            throw;
        } catch (const ERunCancelled&) {
            ResolveNames();
            throw;
        } catch (...) {
            // Out of memory somewhere: Code and Consts keep what was written.
            LeaveAtToken();
            ResolveNames();
            throw;
        }
    }

private:
    // ---- Reading ----

    // Skips blanks and comments; answers End at the end of the text, or the
    // class of the character at pos_, which starts the next token.
    STEP TokenClass SkipToToken()
    {
        pos_ = TokenStart(base_, length_, pos_);
        return pos_ > length_ ? End : BaseClassOf(base_[pos_]);
    }

    // The number at start_: where it ends, and its value.
    STEP void ReadNumber()
    {
        const TNumber number = TokenRules::ReadNumber(base_, start_, length_ + 1, separator_);
        numberEnd_ = number.End;
        numberBad_ = !number.Converted;
        numberValue_ = static_cast<double>(number.Value);
        if (!numberBad_ && std::isinf(numberValue_)) {
            TookToken(skNumber, base_[start_], numberEnd_);
            LeaveAtToken();
            Token.Text = Characters(start_, numberEnd_);
            throw EEngineError(TokenScanner::OverflowMessage(start_, numberEnd_ - 1));
        }
    }

    std::string_view Characters(std::int32_t from, std::int32_t end) const
    {
        return {base_ + from, static_cast<std::size_t>(end - from)};
    }

    // ---- The steps of the tokens ----

    // The token at start_ is read: of `kind`, its first character `first`, and pos_ goes on at `end`.
    STEP void TookToken(std::uint8_t kind, char first, std::int32_t end)
    {
        kind_ = kind;
        first_ = first;
        pos_ = end;
    }

    STEP void TookOneCharacter(std::uint8_t kind, char first) { TookToken(kind, first, start_ + 1); }

    // A function name not followed by '(' is reported at the next token.
    STEP void CheckParenthesisAfterFunction()
    {
        if (kind_ == skFunction && base_[start_] != '(')
            Say(MissingParenthesis.view(), start_);
    }

    STEP void RequireSeparator()
    {
        if (IsOperand(kind_))
            Say(SeparatorBefore.view(), start_, SeparatorAfter.view());
    }

    // name: a function's marker, or the code of its Vars entry, made on first use
    STEP void TranslateName(char c)
    {
        const auto classAt = [base = base_](std::int32_t at) { return ClassOf(base[at]); };
        const std::int32_t end = RunEnd(classAt, start_ + 1, length_ + 1);
        const auto [key, function] = NameKeyAt(base_, length_, start_, end - start_);
        if (function) {
            PushEntry(FunctionMarker(function));
            statement_.AtStart = false;
            Token.Value = function;
            kind_ = skFunction;
        } else {
            RequireSeparator();
            EmitName(key, end - start_);
            kind_ = skIdent;
        }
        Token.EndPos = end - 1;
        first_ = c;
        pos_ = end;
    }

    STEP void EmitName(std::uint64_t key, std::int32_t length)
    {
        statement_.NameWaits = NameSlots.size() > DirectSlots;
        if (statement_.NameWaits) {
            Emit(0);
            waiting_.Await(base_, statement_, start_, length, key, Written(Code, code_) - 1);
        } else {
            Emit(VarBase + NameIndex::FindOrAdd(Characters(start_, start_ + length), key, NameIndex::MixedOf(key)));
        }
    }

    // number: its constant, or a message when its text did not convert
    STEP void TranslateNumber(char c)
    {
        RequireSeparator();
        Token.EndPos = numberEnd_ - 1;
        if (numberBad_) {
            Say(BadNumberAt.view(), start_, " - " + std::to_string(Token.EndPos), {start_, Token.EndPos});
        } else {
            Token.Value = numberValue_;
            Emit(LiteralCode(static_cast<std::int32_t>(Written(Consts, consts_))));
            Append(Consts, consts_, numberValue_);
        }
        statement_.AtStart = false;
        TookToken(skNumber, c, numberEnd_);
    }

    // '+', '-', '*', '/', '^': false when it is the second of two operators in a row
    STEP bool TranslateOperator(char c)
    {
        if (kind_ == skOperator && first_ != '(' && first_ != ')' && first_ != '=') {
            Say(PositionBefore.view(), start_, TwoOperatorsAfter.view());
            TookOneCharacter(skOperator, c);
            LeaveAtToken();
            ResolveNames();
            return false;
        }
        char entry = c;
        if (c == '+' || c == '-') {
            // A sign after the start of a statement or '(': a unary '+' is
            // dropped, a unary '-' becomes 'M'.
            const bool unary = kind_ == skUnknown || first_ == '(';
            if (unary && c == '-')
                entry = 'M';
            if (!(unary && c == '+'))
                Settle(entry, RankAdditive);
        } else if (first_ == '(') {
            Settled = true;
            Say(BadOperationAt.view(), start_);
        } else {
            Settle(entry, c == '^' ? RankPower : RankMultiplicative);
        }
        statement_.AtStart = false;
        TookOneCharacter(skOperator, entry);
        return true;
    }

    // Pops what ranks above the operator `entry` of rank `rank`, then
    // replaces its equal, or goes above what ranks below it; nothing above a
    // marker.
    STEP void Settle(char entry, Rank rank)
    {
        Rank held = Ranks[top_];
        while (held > rank && held < RankMarker) {
            PopEmitting();
            held = Ranks[top_];
        }
        if (held == rank) {
            Emit(OperatorCodes[top_]);
            top_ = static_cast<unsigned char>(entry);
        } else if (held < rank) {
            PushEntry(static_cast<unsigned char>(entry));
        }
        Settled = true;
    }

    STEP void TranslateOpen()
    {
        Settled = true;
        if (kind_ == skIdent || kind_ == skNumber)
            Say(BadParenthesisAt.view(), start_);
        else
            PushEntry('(');
        statement_.AtStart = false;
        TookOneCharacter(skOperator, '(');
    }

    // ')': pops the operators down to its '(', drops that, and applies the
    // function whose marker it uncovers
    STEP void TranslateClose()
    {
        Rank held = Ranks[top_];
        while (held >= RankAdditive && held <= RankPower) {
            PopEmitting();
            held = Ranks[top_];
        }
        if (held == RankSentinel) {
            AddMessage(std::string(ExtraClosingParenthesis.view()));
        } else if (held == RankOpen) {
            Pop();
            if (Ranks[top_] == RankMarker) {
                Emit(FunctionCodeOfMarker(static_cast<unsigned char>(top_)));
                Pop();
            }
        }
        Settled = true;
        statement_.AtStart = false;
        TookOneCharacter(skOperator, ')');
    }

    // '=' directly after a statement's leading name makes it an assignment
    STEP void TranslateEquals()
    {
        Settled = true;
        if (statement_.AtStart && kind_ == skIdent) {
            if (statement_.NameWaits)
                waiting_.MakeNewestTarget(statement_);
            else
                statement_.PendingTarget = code_.next[-1];
            --code_.next;
            TookOneCharacter(skUnknown, '=');
        } else {
            Say(PositionBefore.view(), start_, MisplacedEqualsAfter.view());
            TookOneCharacter(skOperator, '=');
        }
        statement_.AtStart = false;
    }

    // ';' or end of text: empties the stack down to the sentinel and closes the assignment
    STEP void EndStatement()
    {
        for (;;) {
            if (top_ == '(') {
                AddMessage(std::string(UnclosedParenthesis.view()));
                return;
            }
            if (top_ == '0')
                break;
            PopEmitting();
            Settled = false;
        }
        if (statement_.PendingTarget != 0) {
            if constexpr (Recording)
                Append(AssignmentSpans, spans_, TSpan{statementStart_, lastEnd_});
            Emit(opAssign);
            Emit(statement_.PendingTarget);
            if (statement_.PendingTarget == TargetWaiting)
                waiting_.PlaceTarget(Written(Code, code_) - 1);
            statement_.PendingTarget = 0;
        }
    }

    STEP void StopWhenCancelled()
    {
        if (CancelRequested.load(std::memory_order_relaxed)) {
            LeaveAtToken();
            throw ERunCancelled();
        }
    }

    // The end of the text, reached at pos_.
    STEP bool Finish()
    {
        if (kind_ == skFunction)
            Say(MissingParenthesis.view(), pos_);
        EndStatement();
        // The last token read: a name or a number ends at EndPos, the others are one character.
        const std::int32_t lastLength = IsOperand(kind_) ? Token.EndPos - start_ + 1 : 1;
        Leave(skEnd, pos_, lastLength);
        ResolveNames();
        return Messages.empty();
    }

    // The text holds no token: the end is at pos_, and no token was read from this text.
    bool SayNoText()
    {
        Leave(skEnd, pos_, 0);
        AddMessage(std::string(NoText.view()));
        return false;
    }

    // ---- The operator stack ----
    //
    // The top is held apart, in a register; the entries below it are written
    // into OpStack like Code. The sentinel '0' at the bottom is never popped.

    STEP void Emit(std::int32_t element) { Append(Code, code_, element); }

    STEP void PushEntry(unsigned entry)
    {
        Append(OpStack, below_, static_cast<char>(top_));
        top_ = entry;
    }

    STEP void Pop() { top_ = static_cast<unsigned char>(*--below_.next); }

    // Emits the top's opcode and pops it; markers and the others emit 0.
    STEP void PopEmitting()
    {
        Emit(OperatorCodes[top_]);
        Pop();
    }

    // ---- Leaving ----

    // Leaves the pass's state in the engine's globals. The token is of
    // `kind`, starts at `startPos` (for the end, where the text ended) and
    // has `textLength` characters; the scan goes on at pos_.
    STEP void Leave(std::uint8_t kind, std::int32_t startPos, std::int32_t textLength)
    {
        LeavePass({Written(Code, code_), Written(Consts, consts_), Written(OpStack, below_), top_, pos_, kind,
                   startPos, start_, textLength, first_});
        if constexpr (Recording)
            AssignmentSpans.resize(Written(AssignmentSpans, spans_));
    }

    STEP void LeaveAtToken() { Leave(kind_, start_, pos_ - start_); }

    STEP void ResolveNames() { waiting_.ResolveAll(base_, statement_); }

    const char* const base_;
    const std::int32_t length_;
    const char separator_;
    std::int32_t pos_ = 1;           // the next character to read
    std::int32_t start_ = 1;         // where the token being translated starts
    std::uint8_t kind_ = skUnknown;  // the kind of the token just read (until the next one is, the previous one)
    char first_ = ' ';               // its first character, 'M' for a unary minus
    unsigned top_ = '0';             // the operator stack's top
    std::int32_t numberEnd_ = 0;     // the number just read: where it ends,
    bool numberBad_ = false;         // whether its text failed to convert,
    double numberValue_ = 0.0;       // and its value
    TOutput<std::int32_t> code_{Code.data(), Code.data()};
    TOutput<double> consts_{Consts.data(), Consts.data()};
    TOutput<char> below_{OpStack.data(), OpStack.data()}; // where the entries below the top go
    TOutput<TSpan> spans_{AssignmentSpans.data(), AssignmentSpans.data()}; // when recording
    std::int32_t statementStart_ = 0; // when recording: the statement's first token, 0 before it
    std::int32_t lastEnd_ = 0;        // when recording: the last character of the latest token before the one read
    TStatement& statement_;
    TWaitingNames& waiting_;
};

#undef STEP

template <bool Recording>
[[gnu::noinline]] bool TranslatePass(const char* base, std::int32_t length)
{
    TStatement statement;
    TWaitingNames waiting;
    OpStack.clear();
    TPass<Recording> pass(base, length, statement, waiting);
    return pass.Run();
}

} // namespace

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
    Token.TextLength = 0; // no token read from this text yet
    if (text.empty()) {
        OpStack.assign(1, '0');
        Token.Kind = skEnd;
        AddMessage(std::string(NoText.view()));
        return false;
    }
    const auto pass = RecordAssignments ? TranslatePass<true> : TranslatePass<false>;
    const bool translated = pass(text.data() - 1, static_cast<std::int32_t>(text.size()));
    TokenScanner::KeepTokenText(text);
    return translated;
}

} // namespace LemmPars
