// What the scanner shares with the translator, which reads its tokens
// itself by the same rules: how a token read without ScanToken leaves its
// text in Token, and the text of the one failure a literal can cause.
#pragma once

#include <cstdint>
#include <string>

namespace LemmPars::TokenScanner {

// Copies the characters of the token last read from `text` (Token.TextPos,
// Token.TextLength) into Token.Text, its first character as Token.First has
// it; nothing when no token has been read from this text.
void KeepTokenText(const std::string& text);

// The message of a literal at positions `first` ... `last` whose value lies
// beyond the 64-bit range.
std::string OverflowMessage(std::int32_t first, std::int32_t last);

} // namespace LemmPars::TokenScanner
