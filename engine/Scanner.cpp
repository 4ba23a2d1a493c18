// The token scanner: reads one token of the worksheet text into Token. Its
// inner step is TokenScanner.h; here are the public routine and the rarer
// steps of numbers and function names.
#include "engine/LemmPars.h"
#include "engine/TokenScanner.h"

#include <cmath>

#include "engine/Cp1251.h"

namespace LemmPars {

namespace {

constexpr auto OverflowBefore = Cp1251::literal(u8"Переполнение: число в позициях ");
constexpr auto OverflowAfter = Cp1251::literal(u8" выходит за пределы 64-битного диапазона");

std::string_view TokenCharacters(const char* base)
{
    return {base + Token.TextPos, static_cast<std::size_t>(Token.TextLength)};
}

} // namespace

namespace TokenScanner {

// A magnitude beyond the 64-bit range is the one failure that leaves the
// translation.
void ConvertNumber(const char* base)
{
    long double converted = 0;
    if (!TextToNumber(TokenCharacters(base), converted)) {
        Token.BadNumber = true;
        return;
    }
    const auto stored = static_cast<double>(converted);
    if (std::isinf(stored)) {
        Token.Text = TokenCharacters(base);
        throw EEngineError(std::string(OverflowBefore.view()) + std::to_string(Token.StartPos) + " - "
                           + std::to_string(ScanPos - 1) + std::string(OverflowAfter.view()));
    }
    Token.Value = stored;
}

int FunctionIndex(std::string_view name)
{
    char lower[6];
    if (name.empty() || name.size() > sizeof lower)
        return 0;
    for (std::size_t at = 0; at < name.size(); ++at)
        lower[at] = (name[at] >= 'A' && name[at] <= 'Z') ? static_cast<char>(name[at] + ('a' - 'A')) : name[at];
    const std::string_view lowered(lower, name.size());
    for (int n = 1; n <= FuncCount; ++n)
        if (FuncNames[n][0] == lowered[0] && FuncNames[n] == lowered)
            return n;
    return 0;
}

void RecogniseFunction(const char* base)
{
    if (const int n = FunctionIndex(TokenCharacters(base))) {
        Token.Kind = skFunction;
        Token.Value = n;
    }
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
    TokenScanner::ScanNext(text.data() - 1, static_cast<std::int32_t>(text.size()));
    if (Token.Kind != skEnd)
        TokenScanner::KeepTokenText(text);
}

} // namespace LemmPars
