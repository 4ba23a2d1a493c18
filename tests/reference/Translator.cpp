// The translator: one left-to-right pass from the worksheet text to Code,
// with an operator stack in the manner of the shunting-yard method.
#include "tests/reference/ReferencePars.h"

#include <charconv>
#include <iterator>
#include <limits>

#include "engine/Cp1251.h"

namespace ReferencePars {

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
    EmitCode(VarBase + FindOrAddVariable(Token.Text));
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

void Perform(const ActionRow& row)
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

// '=' directly after a statement's leading name makes it an assignment
void ActOnEquals()
{
    if (AtStart && PrevKind == skIdent) {
        PendingTarget = Code.back();
        Code.pop_back();
        Token.Kind = skUnknown;
    } else {
        Say(PositionBefore.view(), Token.StartPos, MisplacedEqualsAfter.view());
    }
}

// One pass of an operator token; PopOperator clears Settled to have it again.
void ActOnOperator(char c)
{
    switch (c) {
    case '+':
    case '-':
    case 'M':
        Perform(AdditiveActions);
        break;
    case '*':
    case '/':
    case '^':
        if (PrevChar == '(')
            Say(BadOperationAt.view(), Token.StartPos);
        else
            Perform(c == '^' ? PowerActions : MultiplicativeActions);
        break;
    case ')':
        Perform(ClosingActions);
        break;
    case '(':
        if (PrevKind == skIdent || PrevKind == skNumber)
            Say(BadParenthesisAt.view(), Token.StartPos);
        else
            PushOperator();
        break;
    case '=':
        ActOnEquals();
        break;
    }
}

// operator: false when it is the second of two operators in a row
bool TranslateOperator()
{
    char c = Token.Text[0];
    if (PrevKind == skOperator && c != '=' && c != '(' && c != ')' && PrevChar != '(' && PrevChar != ')'
        && PrevChar != '=') {
        Say(PositionBefore.view(), Token.StartPos, TwoOperatorsAfter.view());
        return false;
    }
    const bool unary = (c == '+' || c == '-') && (PrevKind == skUnknown || PrevChar == '(');
    if (unary && c == '-')
        c = Token.Text[0] = 'M';
    if (!(unary && c == '+')) {
        do {
            Settled = true;
            ActOnOperator(c);
        } while (!Settled);
    }
    AtStart = false;
    return true;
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
                PendingTarget = 0;
            }
            return;
        }
        PopOperator();
    }
}

// The opcode of each OpStack character; 0 for the others.
constexpr std::array<std::int32_t, 256> OperatorCodes = [] {
    std::array<std::int32_t, 256> codes{};
    codes['+'] = opAdd;
    codes['-'] = opSub;
    codes['*'] = opMul;
    codes['/'] = opDiv;
    codes['^'] = opPow;
    codes['M'] = opNeg;
    return codes;
}();

} // namespace

void EmitOperator()
{
    EmitCode(OperatorCodes[static_cast<unsigned char>(OpStack.back())]);
}

void PushOperator()
{
    OpStack.push_back(Token.Text[0]);
}

void ReplaceOperator()
{
    EmitOperator();
    OpStack.back() = Token.Text[0];
}

void PopOperator()
{
    EmitOperator();
    OpStack.pop_back();
    Settled = false;
}

void DropOperator()
{
    OpStack.pop_back();
}

void PushFunction()
{
    // Token.Value holds the function's index, a whole number 1 ... 9.
    OpStack.push_back(static_cast<char>(127 + static_cast<int>(Token.Value + 0.5)));
}

void EmitFunction()
{
    EmitCode(27 - static_cast<unsigned char>(OpStack.back()));
    OpStack.pop_back();
}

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
    ScanToken(text, true, 1);
    if (Token.Kind == skEnd) {
        AddMessage(std::string(NoText.view()));
        return false;
    }
    for (;;) {
        if (PrevKind == skFunction && Token.Text[0] != '(')
            Say(MissingParenthesis.view(), Token.StartPos);
        switch (Token.Kind) {
        case skUnknown:
            Say(UnknownCharacterAt.view(), Token.StartPos);
            break;
        case skNumber:
            TranslateNumber();
            break;
        case skIdent:
            TranslateName();
            break;
        case skFunction:
            PushFunction();
            AtStart = false;
            break;
        case skOperator:
            if (!TranslateOperator())
                return false;
            break;
        case skSemicolon:
            EndStatement();
            AtStart = true;
            Token.Kind = skUnknown;
            break;
        case skEnd:
            EndStatement();
            return Messages.empty();
        }
        PrevKind = Token.Kind;
        PrevChar = Token.Text[0];
        ScanToken(text, false, 1);
    }
}

} // namespace ReferencePars
