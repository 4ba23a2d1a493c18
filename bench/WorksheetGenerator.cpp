#include "bench/WorksheetGenerator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Cp1251.h"

namespace {

using TRandom = std::mt19937_64;

// Statement templates, taken in turn. "%n" stands for a name from the pool,
// "%l" for a literal of the shape's kind and "%c" for the words of a comment.
// Every right-hand side is bounded (|value| <= 5) when the names it reads are
// and its literals lie in the shape's range, so a worksheet never overflows
// however long it is: a divisor is never zero, and sqrt, ln and arccos get
// arguments in their range.
constexpr const char* CommonStatements[] = {
    "%n = 3.25*sin(%n/2) + 1;\r\n",
    "{ step } %n = arctg((%n - 4)^2 / 7);\r\n",
    "%n = sqrt(abs(%n)) + 1.5E-3*%n;\r\n",
    "%n = cos(%n*2.5) - %n/3; { note }\r\n",
    "%n = -(%n + 0.5)*exp(-abs(%n));\r\n",
    "%n = arccos(sin(%n)) - 1.25E0/4;\r\n",
};

// A dense statement of a shape drawn anew each time, so that no two
// statements need follow one pattern: "%n=arctg(TERM OP TERM ...);", each
// term, at random, a bounded function of a product, a quotient, a name or a
// literal, or an expression of its own in parentheses, at most
// MaxDenseDepth deep. Every value stays bounded: the names hold arctg's
// results, the literals lie in [0.01, 10), and a divisor adds a square to a
// positive number, since a product of two names could make it zero.
constexpr int MaxDenseDepth = 3;

void AppendDenseExpression(TRandom& random, std::string& text, int depth);

void AppendDenseTerm(TRandom& random, std::string& text, int depth)
{
    static constexpr const char* Functions[] = {"sin", "cos", "arctg", "abs", "tg(arctg"};
    const auto pick = random() % 100;
    if (depth < MaxDenseDepth && pick < 25) {
        text += '(';
        AppendDenseExpression(random, text, depth + 1);
        text += ')';
    } else if (pick < 75) {
        const std::string_view function = Functions[random() % std::size(Functions)];
        text.append(function).append(1, '(').append(random() % 2 ? "%n*%l" : "%l*%n");
        text.append(function.find('(') == std::string_view::npos ? ")" : "))");
    } else if (pick < 85) {
        text += "%n/(2+%n^2)";
    } else {
        text += random() % 2 ? "%n" : "%l";
    }
}

void AppendDenseExpression(TRandom& random, std::string& text, int depth)
{
    AppendDenseTerm(random, text, depth);
    for (auto count = random() % 3; count > 0; --count) {
        text += "+-*"[random() % 3];
        AppendDenseTerm(random, text, depth);
    }
}

void AppendDenseStatement(TRandom& random, std::string& text)
{
    text += "%n=arctg(";
    AppendDenseExpression(random, text, 1);
    text += ");\r\n";
}

constexpr const char* LongNameStatements[] = {
    "%n = 3.25*sin(%n/2) + 1;\r\n",
    "%n = arctg((%n - 4)^2/7);\r\n",
    "%n = sqrt(abs(%n))*0.5 - %n/5;\r\n",
    "%n = cos(%n*2.5);\r\n",
    "%n = -%n*exp(-abs(%n))/2;\r\n",
};

// Literals in [0.1, 5).
constexpr const char* LiteralStatements[] = {
    "%n = %l*sin(%n);\r\n",
    "%n = arctg(%n - %l);\r\n",
    "%n = %l - sqrt(%l);\r\n",
    "%n = cos(%n/%l)*%l;\r\n",
    "%n = %l/(1 + %l*abs(%n));\r\n",
};

constexpr const char* CommentStatements[] = {
    "{%c} %n = sin(%n/2) + 1;\r\n",
    "%n = arctg(%n {%c} - 4); {%c}\r\n",
    "{%c}\r\n%n = sqrt(abs(%n));\r\n",
    "%n = cos(%n) {%c} - %n/3;\r\n",
    "{%c\r\n%c}\r\n%n = -%n*exp(-abs(%n));\r\n",
    "%n = arccos(sin(%n)); {%c}\r\n",
};

// The words of comments, in Windows-1251 as worksheets are written; some hold
// characters that end a token outside a comment.
constexpr auto CommentWords = Cp1251::literal(
    u8"шаг расчёт угла по оси X; высота h=2,5 м масса груза скорость (см. выше) сила "
    u8"итог проверка время t радиус площадь формула из таблицы 3 приближённо для "
    u8"второго случая; начальное значение V1 = 0 шаг=0.1 погрешность не более 1E-3");

std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// " word word ": two to four words from CommentWords.
void AppendCommentWords(TRandom& random, std::string& text)
{
    static const std::vector<std::string_view> words = SplitWords(CommentWords.view());
    std::uniform_int_distribution<std::size_t> pickWord(0, words.size() - 1);
    for (auto count = std::uniform_int_distribution<int>(2, 4)(random); count > 0; --count)
        text.append(1, ' ').append(words[pickWord(random)]);
    text += ' ';
}

char RandomDigit(TRandom& random, char first = '0', char last = '9')
{
    return static_cast<char>(std::uniform_int_distribution<int>(first, last)(random));
}

// A literal in [0.01, 10): one digit, or one with an exponent ("7", "3E-1"),
// or two to four digits with one ("2.5E-1", "7.125e-2").
void AppendDenseLiteral(TRandom& random, std::string& text)
{
    text.append(1, RandomDigit(random, '1', '9'));
    const auto form = random() % 4;
    if (form == 0)
        return;
    if (form == 1) {
        text += "E-1";
        return;
    }
    text.append(1, '.');
    for (auto count = std::uniform_int_distribution<int>(1, 3)(random); count > 0; --count)
        text += RandomDigit(random);
    text += random() % 2 ? 'E' : 'e';
    text += random() % 2 ? "-1" : "-2";
}

// A literal in [0.1, 5) of 15 to 20 significant digits, with a decimal point,
// an exponent or both: "3.14159265358979324", "0.318309886183790672",
// "271828182845904524E-17", "1.41421356237309505E-1", "17.3205080756887729e-1".
void AppendLongLiteral(TRandom& random, std::string& text)
{
    const auto form = random() % 5;
    std::string digits(1, RandomDigit(random, '1', form == 1 ? '9' : '4'));
    for (auto count = std::uniform_int_distribution<std::size_t>(15, 20)(random); digits.size() < count;)
        digits += RandomDigit(random);
    switch (form) {
    case 0:
        text.append(1, digits[0]).append(1, '.').append(digits, 1);
        break;
    case 1:
        text.append("0.").append(digits);
        break;
    case 2:
        text.append(digits).append("E-").append(std::to_string(digits.size() - 1));
        break;
    case 3:
        text.append(1, digits[0]).append(1, '.').append(digits, 1).append("E-1");
        break;
    default:
        text.append(digits, 0, 2).append(1, '.').append(digits, 2).append("e-1");
        break;
    }
}

std::string ShortName(TRandom&, std::size_t index)
{
    return "V" + std::to_string(index);
}

// A name of 10 to 30 letters, digits and '_' that ends with its index in the
// pool after a letter or '_', so that names of two indexes differ even when
// their case is folded.
std::string LongName(TRandom& random, std::size_t index)
{
    static constexpr std::string_view NameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";
    constexpr std::size_t Letters = 52;
    const auto pick = [&random](std::size_t count) { return NameChars[random() % count]; };
    const std::string number = std::to_string(index);
    const std::size_t length = std::max(std::uniform_int_distribution<std::size_t>(10, 30)(random), number.size() + 2);
    std::string name(1, pick(Letters));
    while (name.size() + 1 < length - number.size())
        name += pick(NameChars.size());
    name += pick(Letters + 1);
    return name + number;
}

struct TShapeRules {
    std::string_view name;                             // on the command line
    std::span<const char* const> statements;           // the templates, taken in turn
    void (*makeStatement)(TRandom&, std::string&);     // or, when the shape has none, makes each one
    void (*appendLiteral)(TRandom&, std::string&);     // for "%l", if the templates hold it
    std::string (*makeName)(TRandom&, std::size_t);    // the pool's name of an index
};

// ORDER StatementShapes
constexpr std::array<TShapeRules, 5> ShapeRules = {{
    {"common", CommonStatements, nullptr, nullptr, ShortName},
    {"dense", {}, AppendDenseStatement, AppendDenseLiteral, ShortName},
    {"long-names", LongNameStatements, nullptr, nullptr, LongName},
    {"literals", LiteralStatements, nullptr, AppendLongLiteral, ShortName},
    {"comments", CommentStatements, nullptr, nullptr, ShortName},
}};

constexpr std::array<TStatementShape, 5> Shapes = {TStatementShape::Common, TStatementShape::Dense,
                                                    TStatementShape::LongNames, TStatementShape::LiteralHeavy,
                                                    TStatementShape::CommentHeavy};

const TShapeRules& RulesOf(TStatementShape shape)
{
    return ShapeRules[static_cast<std::size_t>(shape)];
}

} // namespace

std::span<const TStatementShape> StatementShapes()
{
    return Shapes;
}

std::string_view ShapeName(TStatementShape shape)
{
    return RulesOf(shape).name;
}

std::optional<TStatementShape> ShapeNamed(std::string_view name)
{
    for (const TStatementShape shape : Shapes)
        if (ShapeName(shape) == name)
            return shape;
    return std::nullopt;
}

std::string GenerateWorksheet(std::size_t statements, std::size_t distinctNames, TStatementShape shape)
{
    const TShapeRules& rules = RulesOf(shape);
    // The common shape keeps the seed it has always had, and so its text.
    TRandom random(statements * 31 + distinctNames + static_cast<std::size_t>(shape) * 7919);
    std::vector<std::string> names;
    names.reserve(distinctNames);
    for (std::size_t index = 0; index < distinctNames; ++index)
        names.push_back(rules.makeName(random, index));
    std::uniform_int_distribution<std::size_t> pickName(0, distinctNames - 1);
    std::string text;
    text.reserve(statements * 40);
    std::string made;
    for (std::size_t index = 0; index < statements; ++index) {
        if (rules.makeStatement) {
            made.clear();
            rules.makeStatement(random, made);
        }
        const char* const statement = rules.makeStatement ? made.c_str() : rules.statements[index % rules.statements.size()];
        for (const char* at = statement; *at; ++at) {
            if (*at != '%')
                text += *at;
            else if (*++at == 'n')
                text += names[pickName(random)];
            else if (*at == 'l')
                rules.appendLiteral(random, text);
            else
                AppendCommentWords(random, text);
        }
    }
    return text;
}
