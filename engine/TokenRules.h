// The rules of the worksheet's tokens, written once: the class of every
// character, where a name, a number and a comment end, which names are the
// built-in functions, and a literal's value. The translator's pass,
// ScanToken and the editor's tokenizer all read by them. Nothing here reads
// the engine's state but a literal's value, whose uncommon forms
// TextToNumber reads with DecimalSeparator: the editor may ask the rest
// while the engine runs elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/ExactScale.h"
#include "engine/LemmPars.h"

namespace LemmPars::TokenRules {

// A character's class in its low bits: Blank and Comment are skipped
// between tokens, End stands for the end of the text, Letter and Digit start
// a name and a number, and the rest are tokens of one character. The skipped
// classes and End come first, so that one comparison tells them from the
// classes that start a token. EndsToken marks OperatorChars, which end a
// name or a number. ORDER: KindOfClass follows.
enum TokenClass : std::uint8_t {
    Blank, Comment, End,
    Unknown, Digit, Letter, Semicolon,
    Plus, Minus, Times, Divide, Power, Open, Close, Equals,
    TokenClassCount
};
inline constexpr std::uint8_t ClassBits = 0x0F;
inline constexpr std::uint8_t EndsToken = 0x80;

// The token kind of each class; a name's is skIdent until it proves a function.
inline constexpr std::array<std::uint8_t, TokenClassCount> KindOfClass = {
    skUnknown, skUnknown, skEnd,
    skUnknown, skNumber, skIdent, skSemicolon,
    skOperator, skOperator, skOperator, skOperator, skOperator, skOperator, skOperator, skOperator,
};

inline constexpr char CommentStart = '{';
// A comment ends with the first of these after its start; comments do not nest.
inline constexpr char CommentStop = '}';

// Every 8-bit character's class, with EndsToken where it ends a name or a number.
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
        {CommentStart, Comment}, {';', Semicolon}, {'+', Plus}, {'-', Minus}, {'*', Times}, {'/', Divide},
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

inline TokenClass BaseClassOf(char c)
{
    return static_cast<TokenClass>(ClassOf(c) & ClassBits);
}

// Where the comment whose CommentStart stands at `open`, in a text of
// `length` characters at positions 1 ... length of `base`, ends: just past
// its CommentStop, or one past the end of the text when it has none; a
// CommentStart that is the text's last character ends two past the end.
inline std::int32_t CommentEnd(const char* base, std::int32_t length, std::int32_t open)
{
    if (open >= length)
        return open + 2;
    const void* const stop = std::memchr(base + open + 1, CommentStop, static_cast<std::size_t>(length - open));
    return stop ? static_cast<std::int32_t>(static_cast<const char*>(stop) - base) + 1 : length + 1;
}

// Where the next token starts in a text of `length` characters at positions
// 1 ... length of `base`: past the blanks and comments from `pos`, or past
// the end of the text when none is left.
inline std::int32_t TokenStart(const char* base, std::int32_t length, std::int32_t pos)
{
    while (pos >= 1 && pos <= length) {
        const TokenClass charClass = BaseClassOf(base[pos]);
        if (charClass == Blank)
            ++pos;
        else if (charClass == Comment)
            pos = CommentEnd(base, length, pos);
        else
            break;
    }
    return pos;
}

// ---- Names and numbers ----
//
// Both run over every character outside OperatorChars. The rules take the
// text as `classAt(i)`, the class of the character at i (with EndsToken),
// and `charAt(i)`, the character there, for positions before `end`.

// Where a name, or a number without an exponent's sign, that goes on at
// `from` ends: at the first character that ends a token, or at `end`.
template <typename ClassAt>
inline std::int32_t RunEnd(const ClassAt& classAt, std::int32_t from, std::int32_t end)
{
    while (from < end && !(classAt(from) & EndsToken))
        ++from;
    return from;
}

template <typename Char>
constexpr bool IsExponentSign(Char c, Char before)
{
    return (c == '-' || c == '+') && (before == 'E' || before == 'e');
}

// Where the number that starts at `start` ends: a number also runs over the
// sign of an exponent ("1e-5" is one token, "1-5" three).
template <typename CharAt, typename ClassAt>
inline std::int32_t NumberEnd(const CharAt& charAt, const ClassAt& classAt, std::int32_t start, std::int32_t end)
{
    std::int32_t at = RunEnd(classAt, start + 1, end);
    while (at < end && IsExponentSign(charAt(at), charAt(at - 1)))
        at = RunEnd(classAt, at + 1, end);
    return at;
}

// The common forms of a literal, read at once: digits with at most one
// separator, at most ExactDigits of them, and an exponent of one to four
// digits. What one walk over the characters from `from` found: where it
// stopped, and whether what it read is of a common form, and its value.
struct TLiteralWalk {
    std::int32_t Stop;
    bool Common;
    long double Value; // when Common
};

// Walks from `from` over a literal's characters, up to `end` at the
// latest; `separator` is DecimalSeparator, as the caller holds it.
inline TLiteralWalk WalkLiteral(const char* chars, std::int32_t from, std::int32_t end, char separator)
{
    constexpr std::int32_t ExponentDigits = 4;
    const auto isDigit = [chars](std::int32_t at) { return static_cast<unsigned>(chars[at] - '0') < 10; };
    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int fractionFrom = -1; // digits before the separator; -1: none yet
    std::int32_t at = from;
    for (; at < end; ++at) {
        if (isDigit(at)) {
            mantissa = mantissa * 10 + static_cast<unsigned>(chars[at] - '0');
            ++digitCount;
        } else if (chars[at] == separator && fractionFrom < 0) {
            fractionFrom = digitCount;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (at < end && (chars[at] == 'E' || chars[at] == 'e')) {
        ++at;
        const bool negative = at < end && chars[at] == '-';
        at += at < end && (chars[at] == '-' || chars[at] == '+');
        const std::int32_t digitsFrom = at;
        for (; at < end && at - digitsFrom < ExponentDigits && isDigit(at); ++at)
            exponent = exponent * 10 + (chars[at] - '0');
        if (at == digitsFrom)
            return {at, false, 0.0L};
        if (negative)
            exponent = -exponent;
    }
    const int power = exponent - (fractionFrom < 0 ? 0 : digitCount - fractionFrom);
    const bool common = digitCount > 0 && digitCount <= ExactDigits && power > -ExactPowerCount && power < ExactPowerCount;
    return {at, common, common ? ScaleExactly(mantissa, power) : 0.0L};
}

// The number that starts at `start` of a text whose characters stand at
// positions before `end` of `base`: where it ends (NumberEnd), and whether it
// converts, with its value.
struct TNumber {
    std::int32_t End;
    bool Converted;
    long double Value; // when Converted
};

inline TNumber ReadNumber(const char* base, std::int32_t start, std::int32_t end, char separator)
{
    const TLiteralWalk walk = WalkLiteral(base, start, end, separator);
    // A literal of a common form ends where its walk stopped, at the first
    // character that ends a token.
    if (walk.Common && (walk.Stop == end || (ClassOf(base[walk.Stop]) & EndsToken)))
        return {walk.Stop, true, walk.Value};
    const std::int32_t numberEnd = NumberEnd([base](std::int32_t at) { return base[at]; },
                                             [base](std::int32_t at) { return ClassOf(base[at]); }, start, end);
    long double value = 0;
    const bool converted = TextToNumber({base + start, static_cast<std::size_t>(numberEnd - start)}, value);
    return {numberEnd, converted, value};
}

// ---- Built-in functions ----

// The key of a name of at most 7 characters, as the name index keys it: the
// name upper-cased ('a' ... 'z' only), one character a byte from the lowest,
// its length in the top byte.
constexpr std::uint64_t ShortNameKey(std::string_view name)
{
    std::uint64_t key = static_cast<std::uint64_t>(name.size()) << 56;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at] >= 'a' && name[at] <= 'z' ? static_cast<char>(name[at] - ('a' - 'A')) : name[at];
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * at);
    }
    return key;
}

// The functions' names by their keys: one multiplication picks the one
// function name a key can be.
namespace FunctionKeys {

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
            const int place = PlaceOf(ShortNameKey(FuncNames[n]), multiplier);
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
        table[PlaceOf(ShortNameKey(FuncNames[n]), Multiplier)] = {ShortNameKey(FuncNames[n]), n};
    return table;
}();

} // namespace FunctionKeys

// The index 1 ... 9 of the built-in function whose name has the key `key`
// (ShortNameKey), or 0.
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

// The index 1 ... 9 of the built-in function named `name` (ASCII letters in
// either case), or 0 when it names none.
inline int FunctionIndex(std::string_view name)
{
    if (!MayBeFunction(name.empty() ? '\0' : name[0], static_cast<std::int32_t>(name.size())))
        return 0;
    return FunctionOfKey(ShortNameKey(name));
}

} // namespace LemmPars::TokenRules
