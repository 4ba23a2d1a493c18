// The expression engine: a worksheet text is translated in one pass into a
// postfix integer program (Translate), which then runs on a stack of 64-bit
// floats (Evaluate). All state is module-level, lives from InitializeEngine to
// FinalizeEngine, and stays as the last run left it. Text is Windows-1251;
// positions are 1-based indexes into the text given to Translate.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace LemmPars {

// ---- Token kinds (ORDER: the kinds' values are part of Token's contract) ----

inline constexpr std::uint8_t skUnknown = 0;   // an unrecognised character; also set after ';' and a valid '='
inline constexpr std::uint8_t skNumber = 1;    // a number literal
inline constexpr std::uint8_t skOperator = 2;  // '(', ')', '*', '+', '-', '/', '=', '^'
inline constexpr std::uint8_t skIdent = 3;     // a name that is not a built-in function
inline constexpr std::uint8_t skFunction = 4;  // a built-in function name
inline constexpr std::uint8_t skSemicolon = 5; // ';', the end of a statement
inline constexpr std::uint8_t skEnd = 6;       // the end of the text

// ---- Opcodes: the negative elements of Code ----

inline constexpr std::int32_t opAdd = -1;
inline constexpr std::int32_t opSub = -2;
inline constexpr std::int32_t opMul = -3;
inline constexpr std::int32_t opDiv = -4;
inline constexpr std::int32_t opPow = -5;
inline constexpr std::int32_t opNeg = -6;
inline constexpr std::int32_t opAssign = -7; // followed in Code by the target's variable code
inline constexpr std::int32_t opExp = -101;  // function n of FuncNames has the code FunctionCode(n)
inline constexpr std::int32_t opSin = -102;
inline constexpr std::int32_t opCos = -103;
inline constexpr std::int32_t opSqrt = -104;
inline constexpr std::int32_t opAbs = -105;
inline constexpr std::int32_t opLn = -106;
inline constexpr std::int32_t opTg = -107;
inline constexpr std::int32_t opArctg = -108;
inline constexpr std::int32_t opArccos = -109;

// ---- Code numbering ----
//
// Code element   meaning
// 0 ... 254      literal: push Consts[element]
// 255 ...        variable: push Vars[element - VarBase].Value
// -1 ... -7      operator
// -101 ... -109  function
// -1255 ...      literal 255 and later: push Consts[WideLiteralBase - element]

inline constexpr std::int32_t VarBase = 255;          // the code of Vars entry 0
inline constexpr std::int32_t WideLiteralBase = -1000; // literal k >= 255 has the code -1000 - k

// The Code element that pushes Consts[index].
constexpr std::int32_t LiteralCode(std::int32_t index)
{
    return index < VarBase ? index : WideLiteralBase - index;
}

// ---- Built-in functions ----

inline constexpr int FuncCount = 9;
// Indexed 1 ... 9 (entry 0 is unused). ORDER: opExp ... opArccos follow, and
// so do the editor's help texts (window/editor/FunctionHelp.cpp).
inline constexpr std::array<std::string_view, FuncCount + 1> FuncNames = {
    "", "exp", "sin", "cos", "sqrt", "abs", "ln", "tg", "arctg", "arccos",
};

// Function n stands on OpStack as the marker character FunctionMarkerBase + n
// and has the code FunctionCodeBase - n.
inline constexpr int FunctionMarkerBase = 127;
inline constexpr std::int32_t FunctionCodeBase = -100;

constexpr unsigned char FunctionMarker(int n)
{
    return static_cast<unsigned char>(FunctionMarkerBase + n);
}

constexpr std::int32_t FunctionCode(int n)
{
    return FunctionCodeBase - n;
}

// The code of the function whose marker is `marker`: 27 - marker.
constexpr std::int32_t FunctionCodeOfMarker(unsigned char marker)
{
    return FunctionCode(marker - FunctionMarkerBase);
}

static_assert(FunctionCode(1) == opExp && FunctionCode(FuncCount) == opArccos);

// ---- Character classes ----

// A set of 8-bit characters.
struct TCharSet {
    std::array<bool, 256> members{};
    constexpr bool contains(char c) const { return members[static_cast<unsigned char>(c)]; }
};

constexpr TCharSet MakeCharSet(std::string_view chars)
{
    TCharSet set;
    for (const char c : chars)
        set.members[static_cast<unsigned char>(c)] = true;
    return set;
}

// Starts a name.
inline constexpr TCharSet LetterChars = MakeCharSet("ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
// Starts a number; the period is not a member.
inline constexpr TCharSet NumberChars = MakeCharSet(",0123456789");
// One-character tokens, and the characters that end a name or a number.
inline constexpr TCharSet OperatorChars = MakeCharSet("\r ()*+-/;=^{");
// Skipped between tokens: space, CR, LF and NUL.
inline constexpr TCharSet WhiteChars = MakeCharSet(std::string_view(" \r\n\0", 4));

// ---- Records ----

// One entry of the symbol table.
struct TData {
    std::string Name;   // upper-cased ('a'...'z' only)
    double Value = 0.0;
};

// The token that ScanToken read last. Within a translation it names its
// characters by their place in the text (TextPos, TextLength) and builds no
// string; Text receives a copy of them where the token is left to the
// caller: after ScanToken, and when Translate returns or throws.
struct TSynt {
    std::uint8_t Kind = skUnknown; // sk...
    double Value = 0.0;            // a number's value, or a function's index 1 ... 9
    std::string Text;              // the token's characters; Translate may set the first to 'M'
    bool BadNumber = false;        // a number's text failed to convert
    std::int32_t StartPos = 0;     // position of the first character; for skEnd, just past what was read
    std::int32_t EndPos = 0;       // position of the last character of a name, number or function
    std::int32_t TextPos = 0;      // position of Text's first character in the text being read
    std::int32_t TextLength = 0;   // how many characters Text has there; 0: none read from this text yet
    char First = 0;                // Text's first character, 'M' for a unary minus
};

// The characters a message names: positions First ... Last (1-based, First =
// Last for one character), or 0 ... 0 when it names none.
struct TSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    friend bool operator==(const TSpan&, const TSpan&) = default;
};

// The engine's own failure: the one error that leaves Translate. Its message
// is Windows-1251 text and names the positions concerned.
class EEngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A run stopped because CancelRequested was set; not a failure of the worksheet.
class ERunCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "run cancelled"; }
};

// One assignment that Evaluate ran: the Vars entry it stored into and the value.
struct TAssigned {
    std::int32_t Var = 0;
    double Value = 0.0;
    friend bool operator==(const TAssigned&, const TAssigned&) = default;
};

// One slot of the name index beside Vars (NameIndex.h).
struct TNameSlot {
    std::uint64_t Key = 0;   // the name's key
    std::int32_t Index = -1; // the Vars entry, or -1: the slot is empty
    std::uint32_t Chars = 0; // for a name of more than 7 characters, where LongNames holds it
};

// ---- Engine state ----
//
// All of the module's state; each call of Translate keeps its own besides
// (Translator.cpp), which does not outlive it.

extern std::vector<std::string> Messages; // the latest translation's problems, in the order found
extern std::vector<TSpan> MessageSpans;   // beside Messages: what each message names
extern std::vector<std::int32_t> Code;    // the postfix program of the whole worksheet
extern std::vector<double> Consts;        // the constant pool: one entry per literal, in text order
extern std::vector<TData> Vars;           // the symbol table: PI, E, then names in order of first use
extern TSynt Token;                       // the current token
extern std::int32_t ScanPos;              // position of the next character to examine
extern std::vector<char> OpStack;         // the translator's operator stack, top last
// Set when an operator token has been handled against OpStack; cleared by
// PopOperator, and by Translate when a statement's end pops an operator.
extern bool Settled;
extern char DecimalSeparator;             // reads literals and writes values; set by the engine's callers
// The name index beside Vars: a power of two in size and at most half full.
extern std::vector<TNameSlot> NameSlots;
// The names of more than 7 characters, upper-cased, each after its length in
// four bytes: what the name index compares a long name with, kept together
// here, where Vars' strings lie each in memory of its own.
extern std::vector<char> LongNames;
// Mixed into every name's hash, drawn anew at every engine start-up, so that
// no text can be made in advance whose names all fall into one slot.
extern std::uint64_t NameHashSeed;
// The record of assignments, which the window shows beside each line: while
// RecordAssignments is set (by the engine's callers, as DecimalSeparator),
// Translate notes where each assignment's statement stands and Evaluate what
// each assignment it ran stored. Nothing else the engine does depends on it;
// while it is clear both stay empty.
extern bool RecordAssignments;
// One per opAssign in Code, in Code's order: the statement, from its first
// token's first character to its last token's last.
extern std::vector<TSpan> AssignmentSpans;
// The assignments Evaluate ran, in the order run: the statement of the k-th
// is AssignmentSpans[k]. A failed run keeps those that ran before the failure.
extern std::vector<TAssigned> Assigned;
// Set from another thread to stop the run in progress; Translate and Evaluate
// look at it between statements and then throw ERunCancelled. The engine
// never clears it: whoever starts a run does.
extern std::atomic<bool> CancelRequested;

inline constexpr double StartPI = 3.141592653589793;
inline constexpr double StartE = 2.718281828459045;

// ---- Routines ----

// Presets Vars to PI and E and empties everything else; once, at program start.
void InitializeEngine();
// Releases all engine state; once, at program end.
void FinalizeEngine();
// Empties Messages, Consts, Code and the record of assignments, shortens Vars
// to PI and E, and sets those two back to their start values.
void ResetEngine();

// The index of the Vars entry named `name` (ASCII letters compared without
// regard to case), appending a new entry, upper-cased and 0.0, when there is none.
std::int32_t FindOrAddVariable(std::string_view name);

// Appends one message line and the characters it names.
void AddMessage(std::string message, TSpan span = {});
// Reads the next token of `text` into Token and moves ScanPos past it; starts
// at `position` when `restart`. Throws EEngineError for a literal beyond the
// 64-bit range.
void ScanToken(const std::string& text, bool restart, std::int32_t position);

// The longest text Translate takes: positions run to two past the end of
// the text (an unclosed '{' at its end), and they are 32-bit.
inline constexpr std::size_t LongestText = std::numeric_limits<std::int32_t>::max() - 2;

// Translates the whole worksheet text into Code, Consts and Vars; true when
// Messages is empty. Reads its tokens itself, by ScanToken's rules
// (TokenRules.h), and leaves Token and ScanPos as ScanToken would have left
// them. Throws EEngineError only for a literal beyond the 64-bit range, a
// text longer than LongestText, and ERunCancelled.
bool Translate(const std::string& text);

// ---- Operator-stack routines ----
//
// The steps a translation is made of, on the engine's globals: Token,
// OpStack and Code. The translation takes each step inline on its own copy
// of the stack, whose top it keeps in a register, and leaves that copy in
// OpStack when it ends; these are the steps on their own.

// The opcode of each OpStack character; 0 for the others.
inline constexpr std::array<std::int32_t, 256> OperatorCodes = [] {
    std::array<std::int32_t, 256> codes{};
    codes['+'] = opAdd;
    codes['-'] = opSub;
    codes['*'] = opMul;
    codes['/'] = opDiv;
    codes['^'] = opPow;
    codes['M'] = opNeg;
    return codes;
}();
// Appends one element to Code.
inline void EmitCode(std::int32_t element)
{
    Code.push_back(element);
}
// Appends the opcode of the OpStack top ('+' -1 ... 'M' -6; else 0).
inline void EmitOperator()
{
    EmitCode(OperatorCodes[static_cast<unsigned char>(OpStack.back())]);
}
// Pushes the first character of Token.Text.
inline void PushOperator()
{
    OpStack.push_back(Token.Text[0]);
}
// EmitOperator, then overwrites the top with the first character of Token.Text.
inline void ReplaceOperator()
{
    EmitOperator();
    OpStack.back() = Token.Text[0];
}
// EmitOperator, then pops; clears Settled, so that the token is handled again.
inline void PopOperator()
{
    EmitOperator();
    OpStack.pop_back();
    Settled = false;
}
// Pops without emitting.
inline void DropOperator()
{
    OpStack.pop_back();
}
// Pushes the marker of the function whose index Token.Value holds (a whole number 1 ... 9).
inline void PushFunction()
{
    OpStack.push_back(static_cast<char>(FunctionMarker(static_cast<int>(Token.Value + 0.5))));
}
// Appends the code of the function whose marker is on top, then pops it.
inline void EmitFunction()
{
    EmitCode(FunctionCodeOfMarker(static_cast<unsigned char>(OpStack.back())));
    OpStack.pop_back();
}

// Runs Code; true when every element ran. On success `result` is the last
// statement's value (left as it was when Code is empty). Records in Assigned
// while RecordAssignments is set. Throws only ERunCancelled.
bool Evaluate(double& result);

// ---- Number conversions ----

// Reads a literal: blanks, sign, digits with DecimalSeparator, exponent, blanks.
// False when the text is malformed or its magnitude exceeds the 80-bit range;
// `value` is then unchanged.
bool TextToNumber(std::string_view text, long double& value);

// The general 15-digit text of a value: "NAN", "INF", "-INF", fixed notation for
// decimal exponents -3 ... 15, scientific otherwise; uses DecimalSeparator.
std::string NumberToText(double value);
// NumberToText written at `out`, which has room for NumberTextCapacity
// characters, with `separator`; answers the end of what it wrote.
inline constexpr std::size_t NumberTextCapacity = 24;
char* NumberToChars(double value, char* out, char separator = DecimalSeparator);

} // namespace LemmPars
