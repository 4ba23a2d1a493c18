// The token scanner: reads one token of the worksheet text into Token.
#include "tests/reference/ReferencePars.h"

#include <cmath>

#include "engine/Cp1251.h"

namespace ReferencePars {

namespace {

// Letters that begin a function name, in either case.
constexpr TCharSet FunctionStarts = MakeCharSet("aAcCeElLsStT");

bool IsFunctionName(std::string_view text, int& index)
{
    if (text.size() < 2 || text.size() > 6 || !FunctionStarts.contains(text[0]))
        return false;
    char lower[6];
    for (std::size_t at = 0; at < text.size(); ++at)
        lower[at] = (text[at] >= 'A' && text[at] <= 'Z') ? static_cast<char>(text[at] + ('a' - 'A')) : text[at];
    const std::string_view lowered(lower, text.size());
    for (int n = 1; n <= FuncCount; ++n)
        if (FuncNames[n][0] == lowered[0] && FuncNames[n] == lowered) {
            index = n;
            return true;
        }
    return false;
}

constexpr auto OverflowBefore = Cp1251::literal(u8"Переполнение: число в позициях ");
constexpr auto OverflowAfter = Cp1251::literal(u8" выходит за пределы 64-битного диапазона");

// Converts Token.Text and stores its value as a 64-bit float; a magnitude
// beyond that range is the one failure that leaves the translation.
void ConvertNumber()
{
    long double converted = 0;
    if (!TextToNumber(Token.Text, converted)) {
        Token.BadNumber = true;
        return;
    }
    const auto stored = static_cast<double>(converted);
    if (std::isinf(stored))
        throw EEngineError(std::string(OverflowBefore.view()) + std::to_string(Token.StartPos) + " - "
                           + std::to_string(ScanPos - 1) + std::string(OverflowAfter.view()));
    Token.Value = stored;
}

bool IsExponentSign(const char* data, std::int32_t pos)
{
    return (data[pos] == '-' || data[pos] == '+') && (data[pos - 1] == 'E' || data[pos - 1] == 'e');
}

} // namespace

// token = { comment | blank } ( name | number | one character )
void ScanToken(const std::string& text, bool restart, std::int32_t position)
{
    const auto length = static_cast<std::int32_t>(text.size());
    if (length == 0) {
        Token.Kind = skEnd;
        return;
    }
    if (restart)
        ScanPos = position;
    // Positions are 1-based: the character at position p is data[p]; a position
    // outside 1 ... length holds no character.
    const char* data = text.data() - 1;
    std::int32_t pos = ScanPos;
    while (pos >= 1 && pos <= length) {
        if (data[pos] == '{') {
            // A comment ends with the first '}' or runs to the end of the text;
            // a '{' at the very end leaves the position two past the end.
            ++pos;
            while (pos < length && data[pos] != '}')
                ++pos;
            ++pos;
        } else if (WhiteChars.contains(data[pos])) {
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
        return;
    }
    const char first = data[pos];
    const bool isNumber = NumberChars.contains(first);
    if (!isNumber && !LetterChars.contains(first)) {
        Token.Kind = first == ';' ? skSemicolon : OperatorChars.contains(first) ? skOperator : skUnknown;
        Token.Text.resize(1); // cheaper than assign for the most common token
        Token.Text[0] = first;
        ScanPos = pos + 1;
        return;
    }

    // A name or number runs over every character outside OperatorChars; a
    // number also keeps the sign of its exponent ("1e-5" is one token).
    const std::int32_t start = pos++;
    for (;;) {
        while (pos <= length && !OperatorChars.contains(data[pos]))
            ++pos;
        if (!(isNumber && pos <= length && IsExponentSign(data, pos)))
            break;
        ++pos;
    }
    ScanPos = pos;
    Token.Text.clear(); // clear and append: cheaper than assign for short texts
    Token.Text.append(data + start, pos - start);
    Token.Kind = isNumber ? skNumber : skIdent;
    int function = 0;
    if (isNumber) {
        ConvertNumber();
    } else if (IsFunctionName(Token.Text, function)) {
        Token.Kind = skFunction;
        Token.Value = function;
    }
    Token.EndPos = pos - 1;
}

} // namespace ReferencePars
