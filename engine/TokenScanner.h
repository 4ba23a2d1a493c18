// The scanner's inner step, inline so that the translator's loop takes it in:
// one table classifies every character, a tight loop finds the end of a name
// or a number, and a name's hash is computed while it is read. ScanToken
// (Scanner.cpp) is this step with the token's text copied out for its caller.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <cstdint>

#include "engine/LemmPars.h"
#include "engine/NameIndex.h"

namespace LemmPars::TokenScanner {

// A character's class in its low bits, which also chooses what the
// translator does with a token that starts with it: Letter and Digit start a
// name and a number, Blank and Comment are skipped, End stands for the end of
// the text, and the rest are tokens of one character. EndsToken marks
// OperatorChars, which end a name or a number. ORDER: KindOfClass follows.
enum TokenClass : std::uint8_t {
    Unknown, Digit, Letter, Semicolon, End, Blank, Comment,
    Plus, Minus, Times, Divide, Power, Open, Close, Equals,
    TokenClassCount
};
inline constexpr std::uint8_t ClassBits = 0x0F;
inline constexpr std::uint8_t EndsToken = 0x80;

// The token kind of each class; a name's is skIdent until it proves a function.
inline constexpr std::array<std::uint8_t, TokenClassCount> KindOfClass = {
    skUnknown, skNumber, skIdent, skSemicolon, skEnd, skUnknown, skUnknown,
    skOperator, skOperator, skOperator, skOperator, skOperator, skOperator, skOperator, skOperator,
};

inline constexpr std::array<std::uint8_t, 256> CharClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        std::uint8_t charClass = Unknown;
        if (WhiteChars.contains(c))
            charClass = Blank;
        else if (LetterChars.contains(c))
            charClass = Letter;
        else if (NumberChars.contains(c))
            charClass = Digit;
        classes[code] = charClass | (OperatorChars.contains(c) ? EndsToken : 0);
    }
    const std::pair<char, TokenClass> oneCharacterTokens[] = {
        {'{', Comment}, {';', Semicolon}, {'+', Plus}, {'-', Minus}, {'*', Times}, {'/', Divide},
        {'^', Power}, {'(', Open}, {')', Close}, {'=', Equals},
    };
    for (const auto& [c, charClass] : oneCharacterTokens)
        classes[static_cast<unsigned char>(c)] = charClass | EndsToken;
    return classes;
}();

inline std::uint8_t ClassOf(char c)
{
    return CharClasses[static_cast<unsigned char>(c)];
}

// Converts the number token's characters into Token.Value, or sets
// BadNumber; throws EEngineError, with Token.Text filled, for a literal
// beyond the 64-bit range. `base` is the text from position 0.
void ConvertNumber(const char* base);
// Makes a name token of a built-in function's name skFunction, with its index as Value.
void RecogniseFunction(const char* base);
// The index 1 ... 9 of the built-in function named `name` (ASCII letters in
// either case), or 0 when it names none; pure, so that the window's colouring
// can ask it while the engine runs elsewhere.
int FunctionIndex(std::string_view name);

// Copies the characters of the token last read from `text` into Token.Text,
// its first character as Token.First has it; nothing when no token has been
// read from this text.
void KeepTokenText(const std::string& text);

// The index 1 ... 9 of the built-in function whose name has the key `key`
// (NameIndex::ShortKey), or 0: one multiplication picks the one function
// name the key can be.
namespace FunctionKeys {

constexpr std::uint64_t KeyOfName(std::string_view name)
{
    std::uint64_t key = static_cast<std::uint64_t>(name.size()) << 56;
    for (std::size_t at = 0; at < name.size(); ++at)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[at] - ('a' - 'A'))) << (8 * at);
    return key;
}

inline constexpr int TableBits = 5;

constexpr int PlaceOf(std::uint64_t key, std::uint64_t multiplier)
{
    return static_cast<int>((key * multiplier) >> (64 - TableBits));
}

// The first odd multiplier from a fixed start under which the function names fall into different places.
inline constexpr std::uint64_t Multiplier = [] {
    for (std::uint64_t multiplier = 0x9E3779B97F4A7C15u;; multiplier += 2) {
        std::array<bool, 1 << TableBits> taken{};
        bool distinct = true;
        for (int n = 1; n <= FuncCount && distinct; ++n) {
            const int place = PlaceOf(KeyOfName(FuncNames[n]), multiplier);
            distinct = !taken[place];
            taken[place] = true;
        }
        if (distinct)
            return multiplier;
    }
}();

struct TEntry {
    std::uint64_t Key = 0;
    int Index = 0;
};

inline constexpr std::array<TEntry, 1 << TableBits> Table = [] {
    std::array<TEntry, 1 << TableBits> table{};
    for (int n = 1; n <= FuncCount; ++n)
        table[PlaceOf(KeyOfName(FuncNames[n]), Multiplier)] = {KeyOfName(FuncNames[n]), n};
    return table;
}();

} // namespace FunctionKeys

inline int FunctionOfKey(std::uint64_t key)
{
    const FunctionKeys::TEntry& entry = FunctionKeys::Table[FunctionKeys::PlaceOf(key, FunctionKeys::Multiplier)];
    return entry.Key == key ? entry.Index : 0;
}

// Letters that begin a function name, in either case.
inline constexpr TCharSet FunctionStarts = MakeCharSet("aAcCeElLsStT");

// Whether a name of `length` characters starting with `first` can be a
// built-in function's name: cheap enough to ask of every name.
inline bool MayBeFunction(char first, std::int32_t length)
{
    return length >= 2 && length <= 6 && FunctionStarts.contains(first);
}

// The steps of reading one token at ScanPos of a text (`length` characters,
// at least one, from position 1 of `base`): StartToken skips blanks and
// comments and answers the class of the token's first character, or End; a
// name, a number or a one-character token is then read by its own step.
// Tokens name their characters by their place in the text.

// Skips blanks and comments; answers End, with Token at the end of the text,
// or the class of the character that starts the next token.
inline TokenClass StartToken(const char* base, std::int32_t length)
{
    std::int32_t pos = ScanPos;
    while (pos >= 1 && pos <= length) {
        const std::uint8_t charClass = ClassOf(base[pos]) & ClassBits;
        if (charClass == Blank) {
            ++pos;
        } else if (charClass == Comment) {
            // A comment ends with the first '}' or runs to the end of the
            // text; a '{' at the very end leaves the position two past the end.
            ++pos;
            while (pos < length && base[pos] != '}')
                ++pos;
            ++pos;
        } else {
            break;
        }
    }
    Token.BadNumber = false;
    Token.StartPos = pos;
    if (pos < 1 || pos > length) {
        ScanPos = pos;
        Token.Kind = skEnd;
        return End;
    }
    Token.First = base[pos];
    Token.TextPos = pos;
    return static_cast<TokenClass>(ClassOf(base[pos]) & ClassBits);
}

// Where a name that starts at `pos` ends: it runs over every character
// outside OperatorChars.
inline std::int32_t NameEnd(const char* base, std::int32_t length, std::int32_t pos)
{
    std::int32_t end = pos + 1;
    while (end <= length && !(ClassOf(base[end]) & EndsToken))
        ++end;
    return end;
}

inline void ScanName(const char* base, std::int32_t length)
{
    const std::int32_t pos = Token.TextPos;
    const std::int32_t end = NameEnd(base, length, pos);
    Token.Kind = skIdent;
    Token.TextLength = end - pos;
    ScanPos = end;
    if (MayBeFunction(base[pos], end - pos))
        RecogniseFunction(base);
    Token.EndPos = end - 1;
}

// A number runs over every character outside OperatorChars, and keeps the
// sign of its exponent ("1e-5" is one token).
inline void ScanNumber(const char* base, std::int32_t length)
{
    const std::int32_t pos = Token.TextPos;
    std::int32_t end = pos + 1;
    for (;;) {
        while (end <= length && !(ClassOf(base[end]) & EndsToken))
            ++end;
        if (!(end <= length && (base[end] == '-' || base[end] == '+') && (base[end - 1] == 'E' || base[end - 1] == 'e')))
            break;
        ++end;
    }
    Token.Kind = skNumber;
    Token.TextLength = end - pos;
    ScanPos = end;
    ConvertNumber(base);
    Token.EndPos = end - 1;
}

// A token of one character; one-character tokens do not set EndPos.
inline void ScanOneCharacter(TokenClass charClass)
{
    Token.Kind = KindOfClass[charClass];
    Token.TextLength = 1;
    ScanPos = Token.TextPos + 1;
}

// The whole token: its steps in order. Answers the token's class.
inline TokenClass ScanNext(const char* base, std::int32_t length)
{
    const TokenClass charClass = StartToken(base, length);
    if (charClass == Letter)
        ScanName(base, length);
    else if (charClass == Digit)
        ScanNumber(base, length);
    else if (charClass != End)
        ScanOneCharacter(charClass);
    return charClass;
}

} // namespace LemmPars::TokenScanner
