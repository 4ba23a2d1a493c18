#include "window/editor/WorksheetTokens.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>

#include "engine/TokenRules.h"

namespace {

using namespace LemmPars::TokenRules;

// The engine's class of one editor character. Beyond ASCII every
// Windows-1251 character, and the '?' that stands for one the code page
// lacks, is of no class and ends no token; a line separator inside a line is
// the engine's CR LF.
std::uint8_t ClassOf(QChar c)
{
    if (c.unicode() < 0x80)
        return CharClasses[c.unicode()];
    if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return CharClasses['\r'];
    return Unknown;
}

TokenClass BaseClassOf(QChar c)
{
    return static_cast<TokenClass>(ClassOf(c) & ClassBits);
}

// The line as the engine's rules read a text.
struct TLineText {
    QStringView line;
    char16_t operator()(int at) const { return line[at].unicode(); }
};

struct TLineClasses {
    QStringView line;
    std::uint8_t operator()(int at) const { return ClassOf(line[at]); }
};

// The built-in function a name of the line names, or 0.
int FunctionOf(QStringView name)
{
    const char16_t first = name[0].unicode();
    if (first >= 0x80 || !MayBeFunction(static_cast<char>(first), static_cast<std::int32_t>(name.size())))
        return 0;
    char ascii[8];
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (name[at].unicode() >= 0x80)
            return 0; // the names of functions are ASCII
        ascii[at] = static_cast<char>(name[at].unicode());
    }
    return FunctionIndex(std::string_view(ascii, static_cast<std::size_t>(name.size())));
}

// The kind of a one-character token of class `charClass`.
TWorksheetTokenKind OneCharacterKind(TokenClass charClass)
{
    switch (KindOfClass[charClass]) {
    case LemmPars::skSemicolon:
        return TWorksheetTokenKind::Semicolon;
    case LemmPars::skOperator:
        return TWorksheetTokenKind::Operator;
    default:
        return TWorksheetTokenKind::Unknown;
    }
}

// A comment from `start` whose closing '}' is looked for from `searchFrom`:
// appended, with `at` past it; answers whether it closed on this line.
bool ReadComment(QStringView line, int start, int searchFrom, std::vector<TWorksheetToken>& tokens, int& at)
{
    const qsizetype close = line.indexOf(QChar(CommentStop), searchFrom);
    at = close < 0 ? static_cast<int>(line.size()) : static_cast<int>(close) + 1;
    if (at > start)
        tokens.push_back({start, at - start, TWorksheetTokenKind::Comment, 0});
    return close >= 0;
}

} // namespace

// line = [ comment rest ] { blank | comment | name | number | one character }
bool ScanWorksheetLine(QStringView line, bool inComment, std::vector<TWorksheetToken>& tokens)
{
    const int length = static_cast<int>(line.size());
    int at = 0;
    if (inComment && !ReadComment(line, 0, 0, tokens, at))
        return true;
    for (;;) {
        while (at < length && BaseClassOf(line[at]) == Blank)
            ++at;
        if (at >= length)
            return false;
        const int start = at;
        const TokenClass charClass = BaseClassOf(line[at]);
        if (charClass == Comment) {
            if (!ReadComment(line, start, start + 1, tokens, at))
                return true;
        } else if (charClass == Letter) {
            at = RunEnd(TLineClasses{line}, start + 1, length);
            const int function = FunctionOf(line.sliced(start, at - start));
            tokens.push_back({start, at - start, function ? TWorksheetTokenKind::Function : TWorksheetTokenKind::Name, function});
        } else if (charClass == Digit) {
            at = NumberEnd(TLineText{line}, TLineClasses{line}, start, length);
            tokens.push_back({start, at - start, TWorksheetTokenKind::Number, 0});
        } else {
            // A character outside the BMP is one character of the engine's text.
            at += line[at].isHighSurrogate() && at + 1 < length && line[at + 1].isLowSurrogate() ? 2 : 1;
            tokens.push_back({start, at - start, OneCharacterKind(charClass), 0});
        }
    }
}

TBraceEffect BraceEffectOf(QStringView line)
{
    const qsizetype open = line.lastIndexOf(QChar(CommentStart));
    const qsizetype close = line.lastIndexOf(QChar(CommentStop));
    if (open == close)
        return TBraceEffect::PassesOn; // both absent
    return open > close ? TBraceEffect::Opens : TBraceEffect::Closes;
}

bool CommentOpenAt(const QTextDocument& document, int position)
{
    QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        block = document.lastBlock();
    qsizetype before = position - block.position();
    for (; block.isValid(); block = block.previous()) {
        const QString text = block.text();
        const TBraceEffect effect = BraceEffectOf(QStringView(text).first(std::clamp<qsizetype>(before, 0, text.size())));
        if (effect != TBraceEffect::PassesOn)
            return effect == TBraceEffect::Opens;
        before = std::numeric_limits<qsizetype>::max();
    }
    return false;
}

std::optional<TWorksheetToken> TokenAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    return TokenAt(document, position, CommentOpenAt(document, block.position()));
}

std::optional<TWorksheetToken> TokenAt(const QTextDocument& document, int position, bool lineStartsInComment)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    std::vector<TWorksheetToken> tokens;
    const QString text = block.text();
    ScanWorksheetLine(text, lineStartsInComment, tokens);
    const int offset = position - block.position();
    for (TWorksheetToken token : tokens)
        if (offset >= token.start && offset < token.start + token.length) {
            token.start += block.position();
            return token;
        }
    return std::nullopt;
}
