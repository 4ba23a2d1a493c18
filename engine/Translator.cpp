// The translator: one left-to-right pass from the worksheet text to Code,
// with an operator stack in the manner of the shunting-yard method.
#include "LemmPars.h"
#include "NameIndex.h"
#include "TokenScanner.h"

#include <charconv>
#include <iterator>
#include <limits>

#include "Cp1251.h"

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

// Positions run to two past the end of the text (an unclosed '{' at its end).
constexpr std::size_t LongestText = std::numeric_limits<std::int32_t>::max() - 2;

// The state of one translation.
std::uint8_t PrevKind;      // kind of the previous token
char PrevChar;              // first character of the previous token's text
bool AtStart;               // the statement has had only names and unrecognised characters
std::int32_t PendingTarget; // variable code of the statement's assignment target; 0: none
const char* TextBase;       // the text being translated, from position 0

// ---- Names waiting for their Vars entry ----
//
// Looking a name up in a large index misses the cache. A name therefore
// waits while the next ones are read, its slot already on its way, and is
// looked up when PendingCapacity names wait or the translation ends: the
// misses overlap instead of stalling one after the other. Names are looked
// up in text order, so Vars keeps the order of first use.

struct TPendingName {
    std::int32_t TextPos;    // where the name stands in the text
    std::int32_t TextLength; // how many characters it has
    std::uint64_t Hash;      // its hash, from the scanner
    std::size_t CodeAt;      // the Code element that receives its code, or AssignTarget
};

constexpr std::size_t PendingCapacity = 16;
// CodeAt of a statement's assignment target: its code goes to PendingTarget.
constexpr std::size_t AssignTarget = static_cast<std::size_t>(-1);
// PendingTarget while the target's name waits.
constexpr std::int32_t TargetWaiting = -1;

std::array<TPendingName, PendingCapacity> PendingNames; // a ring, by sequence number
std::uint64_t FirstPending; // sequence number of the oldest waiting name
std::uint64_t NextPending;  // sequence number of the next name to wait
std::uint64_t TargetName;   // sequence number of the name PendingTarget waits for

// Looks the oldest waiting name up and gives its code to the element that waits for it.
void ResolveOldestName()
{
    const TPendingName name = PendingNames[FirstPending % PendingCapacity];
    const std::uint64_t sequence = FirstPending++;
    const std::int32_t code = VarBase + NameIndex::FindOrAdd(
        {TextBase + name.TextPos, static_cast<std::size_t>(name.TextLength)}, name.Hash);
    if (name.CodeAt != AssignTarget)
        Code[name.CodeAt] = code;
    else if (PendingTarget == TargetWaiting && TargetName == sequence)
        PendingTarget = code;
}

void ResolvePendingNames()
{
    while (FirstPending != NextPending)
        ResolveOldestName();
}

// The current name token waits for its code in the Code element just emitted.
inline void AwaitName()
{
    if (NextPending - FirstPending == PendingCapacity)
        ResolveOldestName();
    const std::size_t mask = NameIndex::Slots.size() - 1;
    __builtin_prefetch(&NameIndex::Slots[NameIndex::MixedOf(Token.Hash) & mask]);
    PendingNames[NextPending++ % PendingCapacity] = {Token.TextPos, Token.TextLength, Token.Hash, Code.size() - 1};
}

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

void RequireSeparator()
{
    if (IsOperand(PrevKind))
        Say(SeparatorBefore.view(), Token.StartPos, SeparatorAfter.view());
}

// number: its constant, or a message when its text did not convert
void TranslateNumber()
{
    RequireSeparator();
    if (Token.BadNumber) {
        Say(BadNumberAt.view(), Token.StartPos, " - " + std::to_string(Token.EndPos), {Token.StartPos, Token.EndPos});
    } else {
        Consts.push_back(Token.Value);
        EmitCode(LiteralCode(static_cast<std::int32_t>(Consts.size() - 1)));
    }
    AtStart = false;
}

// name: the code of its Vars entry, made on first use
void TranslateName()
{
    RequireSeparator();
    EmitCode(0);
    AwaitName();
}

// What an operator does against the top of OpStack; Pop has the same token
// handled again. ORDER: the columns follow TopClasses.
enum class Action : std::uint8_t { Push, Replace, Pop, Nothing, ExtraClosing, CloseParenthesis };

enum TopClass : std::uint8_t { TopSentinel, TopOpen, TopAdditive, TopNegation, TopMultiplicative, TopPower, TopMarker, TopClassCount };

constexpr std::array<TopClass, 256> TopClasses = [] {
    std::array<TopClass, 256> classes{};
    classes['0'] = TopSentinel;
    classes['('] = TopOpen;
    classes['+'] = classes['-'] = TopAdditive;
    classes['M'] = TopNegation;
    classes['*'] = classes['/'] = TopMultiplicative;
    classes['^'] = TopPower;
    for (int marker = 128; marker < 128 + FuncCount; ++marker)
        classes[marker] = TopMarker;
    return classes;
}();

// Columns, by the top of OpStack: '0', '(', '+' or '-', 'M', '*' or '/', '^', a function marker.
using ActionRow = std::array<Action, TopClassCount>;
constexpr ActionRow AdditiveActions =       {Action::Push,         Action::Push,             Action::Replace, Action::Replace, Action::Pop,     Action::Pop,     Action::Nothing};
constexpr ActionRow MultiplicativeActions = {Action::Push,         Action::Push,             Action::Push,    Action::Push,    Action::Replace, Action::Pop,     Action::Nothing};
constexpr ActionRow PowerActions =          {Action::Push,         Action::Push,             Action::Push,    Action::Push,    Action::Push,    Action::Replace, Action::Nothing};
constexpr ActionRow ClosingActions =        {Action::ExtraClosing, Action::CloseParenthesis, Action::Pop,     Action::Pop,     Action::Pop,     Action::Pop,     Action::Nothing};

// One pass of an operator against the top of OpStack.
inline void Perform(const ActionRow& row)
{
    switch (row[TopClasses[static_cast<unsigned char>(OpStack.back())]]) {
    case Action::Push:
        PushOperator();
        break;
    case Action::Replace:
        ReplaceOperator();
        break;
    case Action::Pop:
        PopOperator();
        break;
    case Action::Nothing:
        break;
    case Action::ExtraClosing:
        AddMessage(std::string(ExtraClosingParenthesis.view()));
        break;
    case Action::CloseParenthesis:
        DropOperator();
        if (TopClasses[static_cast<unsigned char>(OpStack.back())] == TopMarker)
            EmitFunction();
        break;
    }
}

// Performs `row` until no PopOperator asks for the token again.
inline void Settle(const ActionRow& row)
{
    do {
        Settled = true;
        Perform(row);
    } while (!Settled);
}

// Whether a '+', '-', '*', '/' or '^' is the second of two operators in a
// row, which stops the translation; says so when it is.
inline bool SecondInARow()
{
    if (PrevKind == skOperator && PrevChar != '(' && PrevChar != ')' && PrevChar != '=') {
        Say(PositionBefore.view(), Token.StartPos, TwoOperatorsAfter.view());
        return true;
    }
    return false;
}

// '+' or '-': a sign after the start of a statement or '(' (a unary '+' is
// dropped, a unary '-' becomes 'M'); false when it stops the translation
inline bool TranslateSign()
{
    if (SecondInARow())
        return false;
    if (PrevKind == skUnknown || PrevChar == '(') {
        if (Token.First == '+') {
            AtStart = false;
            return true;
        }
        Token.First = 'M';
    }
    Settle(AdditiveActions);
    AtStart = false;
    return true;
}

// '*', '/' or '^' (by `row`); false when it stops the translation
inline bool TranslateProduct(const ActionRow& row)
{
    if (SecondInARow())
        return false;
    Settled = true;
    if (PrevChar == '(')
        Say(BadOperationAt.view(), Token.StartPos);
    else
        Settle(row);
    AtStart = false;
    return true;
}

// '(': pushed, unless a name or number stands directly before it
inline void TranslateOpening()
{
    Settled = true;
    if (PrevKind == skIdent || PrevKind == skNumber)
        Say(BadParenthesisAt.view(), Token.StartPos);
    else
        PushOperator();
    AtStart = false;
}

// '=' directly after a statement's leading name makes it an assignment
void TranslateEquals()
{
    Settled = true;
    if (AtStart && PrevKind == skIdent) {
        // The name just read is the newest waiting one.
        TargetName = NextPending - 1;
        PendingNames[TargetName % PendingCapacity].CodeAt = AssignTarget;
        PendingTarget = TargetWaiting;
        Code.pop_back();
        Token.Kind = skUnknown;
    } else {
        Say(PositionBefore.view(), Token.StartPos, MisplacedEqualsAfter.view());
    }
    AtStart = false;
}

// ';' or end of text: empty OpStack down to the sentinel and close the assignment
void EndStatement()
{
    for (;;) {
        const char top = OpStack.back();
        if (top == '(') {
            AddMessage(std::string(UnclosedParenthesis.view()));
            return;
        }
        if (top == '0') {
            if (PendingTarget != 0) {
                EmitCode(opAssign);
                EmitCode(PendingTarget);
                if (PendingTarget == TargetWaiting)
                    PendingNames[TargetName % PendingCapacity].CodeAt = Code.size() - 1;
                PendingTarget = 0;
            }
            return;
        }
        PopOperator();
    }
}

// A function name not followed by '(' is reported at the next token.
inline void RequireParenthesis()
{
    if (PrevKind == skFunction && Token.First != '(')
        Say(MissingParenthesis.view(), Token.StartPos);
}

// The token loop, from the token of class `charClass` that StartToken has
// begun: one dispatch a token, on the class of its first character, which
// reads the rest of the token and translates it.
bool TranslateTokens(TokenScanner::TokenClass charClass, std::int32_t length)
{
    using namespace TokenScanner;
    for (;;) {
        switch (charClass) {
        case Letter:
            ScanName(TextBase, length);
            RequireParenthesis();
            if (Token.Kind == skFunction) {
                PushFunction();
                AtStart = false;
            } else {
                TranslateName();
            }
            break;
        case Digit:
            ScanNumber(TextBase, length);
            RequireParenthesis();
            TranslateNumber();
            break;
        case Plus:
        case Minus:
            ScanOneCharacter(charClass);
            RequireParenthesis();
            if (!TranslateSign())
                return false;
            break;
        case Times:
        case Divide:
        case Power:
            ScanOneCharacter(charClass);
            RequireParenthesis();
            if (!TranslateProduct(charClass == Power ? PowerActions : MultiplicativeActions))
                return false;
            break;
        case Open:
            ScanOneCharacter(charClass);
            RequireParenthesis();
            TranslateOpening();
            break;
        case Close:
            ScanOneCharacter(charClass);
            RequireParenthesis();
            Settle(ClosingActions);
            AtStart = false;
            break;
        case Equals:
            ScanOneCharacter(charClass);
            RequireParenthesis();
            TranslateEquals();
            break;
        case Semicolon:
            ScanOneCharacter(charClass);
            RequireParenthesis();
            EndStatement();
            if (CancelRequested.load(std::memory_order_relaxed))
                throw ERunCancelled();
            AtStart = true;
            Token.Kind = skUnknown;
            break;
        case End:
            RequireParenthesis();
            EndStatement();
            return Messages.empty();
        default: // Unknown; Blank and Comment never start a token
            ScanOneCharacter(charClass);
            RequireParenthesis();
            Say(UnknownCharacterAt.view(), Token.StartPos);
            break;
        }
        PrevKind = Token.Kind;
        PrevChar = Token.First;
        charClass = StartToken(TextBase, length);
    }
}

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
    OpStack.assign(1, '0');
    PrevKind = skUnknown;
    PrevChar = ' ';
    AtStart = true;
    PendingTarget = 0;
    FirstPending = NextPending = 0;
    TextBase = text.data() - 1;
    Token.TextLength = 0; // no token read from this text yet
    const auto length = static_cast<std::int32_t>(text.size());
    TokenScanner::TokenClass first = TokenScanner::End;
    if (length == 0) {
        Token.Kind = skEnd;
    } else {
        ScanPos = 1;
        first = TokenScanner::StartToken(TextBase, length);
    }
    if (first == TokenScanner::End) {
        AddMessage(std::string(NoText.view()));
        return false;
    }
    bool translated = false;
    try {
        translated = TranslateTokens(first, length);
    } catch (...) {
        ResolvePendingNames(); // what was read before the failure stays in Vars and Code
        throw;
    }
    ResolvePendingNames();
    TokenScanner::KeepTokenText(text);
    return translated;
}

} // namespace LemmPars
