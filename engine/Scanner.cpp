// The token scanner: reads one token of the worksheet text into Token, by
// the rules of TokenRules.h, naming its characters by their place in the
// text until it copies them out for its caller.
#include "engine/LemmPars.h"
#include "engine/TokenRules.h"
#include "engine/TokenScanner.h"

#include <cmath>

#include "engine/Cp1251.h"

namespace LemmPars {

namespace {

using namespace TokenRules;

constexpr auto OverflowBefore = Cp1251::literal(u8"Переполнение: число в позициях ");
constexpr auto OverflowAfter = Cp1251::literal(u8" выходит за пределы 64-битного диапазона");

// The steps of reading one token at ScanPos of a text (`length`
// characters, at least one, from position 1 of `base`).

std::string_view TokenCharacters(const char* base)
{
    return {base + Token.TextPos, static_cast<std::size_t>(Token.TextLength)};
}

// Skips blanks and comments; answers End, with Token at the end of the text,
// or the class of the character that starts the next token.
TokenClass StartToken(const char* base, std::int32_t length)
{
    const std::int32_t pos = TokenStart(base, length, ScanPos);
    Token.BadNumber = false;
    Token.StartPos = pos;
    if (pos < 1 || pos > length) {
        ScanPos = pos;
        Token.Kind = skEnd;
        return End;
    }
    Token.First = base[pos];
    Token.TextPos = pos;
    return BaseClassOf(base[pos]);
}

void ScanName(const char* base, std::int32_t length)
{
    const std::int32_t end = RunEnd([base](std::int32_t at) { return ClassOf(base[at]); }, Token.TextPos + 1, length + 1);
    Token.Kind = skIdent;
    Token.TextLength = end - Token.TextPos;
    ScanPos = end;
    if (const int function = FunctionIndex(TokenCharacters(base))) {
        Token.Kind = skFunction;
        Token.Value = function;
    }
    Token.EndPos = end - 1;
}

// A magnitude beyond the 64-bit range is the one failure that leaves the
// translation.
void ScanNumber(const char* base, std::int32_t length)
{
    const TNumber number = ReadNumber(base, Token.TextPos, length + 1, DecimalSeparator);
    Token.Kind = skNumber;
    Token.TextLength = number.End - Token.TextPos;
    ScanPos = number.End;
    const auto stored = static_cast<double>(number.Value);
    if (!number.Converted) {
        Token.BadNumber = true;
    } else if (std::isinf(stored)) {
        Token.Text = TokenCharacters(base);
        throw EEngineError(TokenScanner::OverflowMessage(Token.StartPos, ScanPos - 1));
    } else {
        Token.Value = stored;
    }
    Token.EndPos = number.End - 1;
}

} // namespace

namespace TokenScanner {

std::string OverflowMessage(std::int32_t first, std::int32_t last)
{
    return std::string(OverflowBefore.view()) + std::to_string(first) + " - " + std::to_string(last)
           + std::string(OverflowAfter.view());
}

void KeepTokenText(const std::string& text)
{
    if (Token.TextLength == 0)
        return;
    Token.Text.assign(text, static_cast<std::size_t>(Token.TextPos - 1), static_cast<std::size_t>(Token.TextLength));
    Token.Text[0] = Token.First;
}

} // namespace TokenScanner

// token = { comment | blank } ( name | number | one character )
void ScanToken(const std::string& text, bool restart, std::int32_t position)
{
    if (text.empty()) {
        Token.Kind = skEnd;
        return;
    }
    if (restart)
        ScanPos = position;
    const char* const base = text.data() - 1;
    const auto length = static_cast<std::int32_t>(text.size());
    const TokenClass charClass = StartToken(base, length);
    if (charClass == End)
        return;
    if (charClass == Letter) {
        ScanName(base, length);
    } else if (charClass == Digit) {
        ScanNumber(base, length);
    } else {
        // One-character tokens do not set EndPos.
        Token.Kind = KindOfClass[charClass];
        Token.TextLength = 1;
        ScanPos = Token.TextPos + 1;
    }
    TokenScanner::KeepTokenText(text);
}

} // namespace LemmPars
