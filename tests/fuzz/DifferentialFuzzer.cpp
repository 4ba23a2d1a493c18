// libFuzzer target: the engine and the reference engine, run on the same
// text with each decimal separator, must leave the same observable state:
// messages and what they name, the program, the constants, the variables
// (names, values bit for bit, order), the token, the scan position and the
// operator stack with Settled, the same answers and result, the same text
// for every value, and the same error text when the translation throws.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/LemmPars.h"
#include "projectfile/ProjectLineBreaks.h"
#include "tests/reference/ReferencePars.h"

namespace {

// Stops the run with a line that says which part of the state differs.
[[noreturn]] void Differs(const char* what)
{
    std::fprintf(stderr, "engine and reference engine differ: %s\n", what);
    __builtin_trap();
}

void Require(bool same, const char* what)
{
    if (!same)
        Differs(what);
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t index = 0; index < a.size(); ++index)
        if (!SameBits(a[index], b[index]))
            return false;
    return true;
}

void RequireSameVars()
{
    Require(LemmPars::Vars.size() == ReferencePars::Vars.size(), "the number of variables");
    for (std::size_t index = 0; index < LemmPars::Vars.size(); ++index) {
        Require(LemmPars::Vars[index].Name == ReferencePars::Vars[index].Name, "a variable's name");
        Require(SameBits(LemmPars::Vars[index].Value, ReferencePars::Vars[index].Value), "a variable's value");
    }
}

// The values' text, as the table shows them: the literals' values reach every
// corner of the 15-digit format.
void RequireSameText(const std::vector<double>& values)
{
    for (const double value : values)
        Require(LemmPars::NumberToText(value) == ReferencePars::NumberToText(value), "NumberToText");
}

void RequireSameTranslation()
{
    Require(LemmPars::Messages == ReferencePars::Messages, "Messages");
    Require(LemmPars::MessageSpans.size() == ReferencePars::MessageSpans.size(), "the number of message spans");
    for (std::size_t index = 0; index < LemmPars::MessageSpans.size(); ++index)
        Require(LemmPars::MessageSpans[index].First == ReferencePars::MessageSpans[index].First
                    && LemmPars::MessageSpans[index].Last == ReferencePars::MessageSpans[index].Last,
                "MessageSpans");
    Require(LemmPars::Code == ReferencePars::Code, "Code");
    Require(SameBits(LemmPars::Consts, ReferencePars::Consts), "Consts");
    RequireSameText(LemmPars::Consts);
    RequireSameVars();
    Require(LemmPars::OpStack == ReferencePars::OpStack, "OpStack");
    Require(LemmPars::ScanPos == ReferencePars::ScanPos, "ScanPos");
    Require(LemmPars::Settled == ReferencePars::Settled, "Settled");
    const LemmPars::TSynt& token = LemmPars::Token;
    const ReferencePars::TSynt& reference = ReferencePars::Token;
    Require(token.Kind == reference.Kind, "Token.Kind");
    Require(SameBits(token.Value, reference.Value), "Token.Value");
    Require(token.Text == reference.Text, "Token.Text");
    Require(token.BadNumber == reference.BadNumber, "Token.BadNumber");
    Require(token.StartPos == reference.StartPos, "Token.StartPos");
    Require(token.EndPos == reference.EndPos, "Token.EndPos");
}

// The answer of Translate, or the text of the error it threw.
struct Translation {
    bool translated = false;
    std::optional<std::string> error;
};

template <typename Engine>
Translation TranslateWith(const std::string& text, bool (*translate)(const std::string&))
{
    Translation outcome;
    try {
        outcome.translated = translate(text);
    } catch (const Engine& error) {
        outcome.error = error.what();
    }
    return outcome;
}

void Compare(const std::string& text, char separator)
{
    LemmPars::DecimalSeparator = separator;
    ReferencePars::DecimalSeparator = separator;
    const Translation translation = TranslateWith<LemmPars::EEngineError>(text, LemmPars::Translate);
    const Translation reference = TranslateWith<ReferencePars::EEngineError>(text, ReferencePars::Translate);
    Require(translation.error == reference.error, "the error Translate threw");
    Require(translation.translated == reference.translated, "the answer of Translate");
    RequireSameTranslation();
    if (!translation.translated)
        return;
    // A result that Evaluate does not write keeps this value in both.
    double result = -1.5;
    double referenceResult = -1.5;
    const bool evaluated = LemmPars::Evaluate(result);
    Require(evaluated == ReferencePars::Evaluate(referenceResult), "the answer of Evaluate");
    Require(SameBits(result, referenceResult), "the result of Evaluate");
    RequireSameVars();
    std::vector<double> values;
    for (const LemmPars::TData& entry : LemmPars::Vars)
        values.push_back(entry.Value);
    RequireSameText(values);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (LemmPars::InitializeEngine(), ReferencePars::InitializeEngine(), true);
    (void)started;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte also chooses whether the text has the window's CR LF line breaks.
    if (size && (data[0] & 1))
        NormalizeProjectLineBreaks(text);
    Compare(text, '.');
    Compare(text, ',');
    return 0;
}
