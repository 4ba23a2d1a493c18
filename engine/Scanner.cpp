// The token scanner: reads one token of the worksheet text into Token.
#include "LemmPars.h"

#include <cmath>

#include "Cp1251.h"

namespace LemmPars {

namespace {

bool IsFunctionName(std::string_view text, int& index)
{
    if (text.size() < 2 || text.size() > 6)
        return false;
    char lower[6];
    for (std::size_t at = 0; at < text.size(); ++at)
        lower[at] = (text[at] >= 'A' && text[at] <= 'Z') ? static_cast<char>(text[at] + ('a' - 'A')) : text[at];
    const std::string_view lowered(lower, text.size());
    for (int n = 1; n <= FuncCount; ++n)
        if (FuncNames[n] == lowered) {
            index = n;
            return true;
        }
    return false;
}

constexpr auto OverflowBefore = Cp1251::literal(u8"Переполнение: число в позициях ");
constexpr auto OverflowAfter = Cp1251::literal(u8" выходит за пределы 64-битного диапазона");

// Stores a converted literal as a 64-bit float; a magnitude beyond that range
// is the one failure that leaves the translation.
void StoreNumber(long double converted)
{
    const auto stored = static_cast<double>(converted);
    if (std::isinf(stored))
        throw EEngineError(std::string(OverflowBefore.view()) + std::to_string(Token.StartPos) + " - "
                           + std::to_string(ScanPos - 1) + std::string(OverflowAfter.view()));
    Token.Value = stored;
}

} // namespace

// token = comment* blank* ( name | number | one character )
void ScanToken(const std::string& text, bool restart, std::int32_t position)
{
    const auto length = static_cast<std::int32_t>(text.size());
    if (length == 0) {
        Token.Kind = skEnd;
        return;
    }
    if (restart)
        ScanPos = position;
    // A position outside 1 ... length holds no character.
    const auto at = [&](std::int32_t pos) { return pos >= 1 && pos <= length ? text[pos - 1] : '\x01'; };
    const auto inText = [&](std::int32_t pos) { return pos >= 1 && pos <= length; };

    do {
        if (inText(ScanPos) && at(ScanPos) == '{') {
            ++ScanPos;
            while (ScanPos < length && at(ScanPos) != '}')
                ++ScanPos;
            ++ScanPos;
        }
        while (inText(ScanPos) && WhiteChars.contains(at(ScanPos)))
            ++ScanPos;
    } while (inText(ScanPos) && at(ScanPos) == '{');

    Token.BadNumber = false;
    Token.StartPos = ScanPos;
    if (!inText(ScanPos)) {
        Token.Kind = skEnd;
        return;
    }
    const char first = at(ScanPos);
    if (LetterChars.contains(first)) {
        Token.Kind = skIdent;
    } else if (NumberChars.contains(first)) {
        Token.Kind = skNumber;
    } else {
        Token.Kind = first == ';' ? skSemicolon : OperatorChars.contains(first) ? skOperator : skUnknown;
        Token.Text.assign(1, first);
        ++ScanPos;
        return;
    }

    // A name or number runs over every character outside OperatorChars; a
    // number also keeps the sign of its exponent ("1e-5" is one token).
    const bool isNumber = Token.Kind == skNumber;
    const std::int32_t start = ScanPos;
    for (++ScanPos; inText(ScanPos); ++ScanPos) {
        const char c = at(ScanPos);
        const bool exponentSign = isNumber && (c == '-' || c == '+') && (at(ScanPos - 1) == 'E' || at(ScanPos - 1) == 'e');
        if (!exponentSign && OperatorChars.contains(c))
            break;
    }
    Token.Text.assign(text, start - 1, ScanPos - start);

    int function = 0;
    if (isNumber) {
        long double converted = 0;
        if (TextToNumber(Token.Text, converted))
            StoreNumber(converted);
        else
            Token.BadNumber = true;
    } else if (IsFunctionName(Token.Text, function)) {
        Token.Kind = skFunction;
        Token.Value = function;
    }
    Token.EndPos = ScanPos - 1;
}

} // namespace LemmPars
