#include "RunWorksheet.h"

#include "Cp1251.h"
#include "LemmPars.h"
#include "RunReport.h"

namespace {

using namespace LemmPars;

// Collects Windows-1251 text and writes it as UTF-8 in large blocks; the
// last block goes out with flush(), never from a destructor, so that a
// failure to convert it leaves as an exception.
class Utf8Output {
public:
    explicit Utf8Output(std::FILE* stream) : stream(stream) {}
    void append(std::string_view text)
    {
        pending.append(text);
        if (pending.size() >= BlockSize)
            flush();
    }
    void flush()
    {
        const std::string utf8 = Cp1251::toUtf8(pending);
        std::fwrite(utf8.data(), 1, utf8.size(), stream);
        pending.clear();
    }

private:
    static constexpr std::size_t BlockSize = 1 << 20;
    std::FILE* stream;
    std::string pending;
};

// One row per listed variable: name, TAB, value.
void WriteResultRows(std::FILE* results)
{
    Utf8Output output(results);
    for (std::size_t index = FirstListedVar; index < Vars.size(); ++index) {
        output.append(Vars[index].Name);
        output.append("\t");
        output.append(NumberToText(Vars[index].Value));
        output.append("\n");
    }
    output.flush();
}

// Log lines, one each, in large blocks: the log may hold millions of lines
// and stderr has no buffer of its own.
void WriteLog(std::FILE* log, const std::vector<std::string>& lines)
{
    Utf8Output output(log);
    for (const std::string& line : lines) {
        output.append(line);
        output.append("\n");
    }
    output.flush();
}

} // namespace

ExitStatus RunWorksheet(const std::string& text, std::FILE* results, std::FILE* log)
{
    if (!Translate(text)) {
        WriteLog(log, Messages);
        return ExitTranslationProblems;
    }
    double result = 0;
    if (!Evaluate(result)) {
        WriteLog(log, {EvaluationFailedLine});
        return ExitEvaluationFailed;
    }
    WriteResultRows(results);
    std::fflush(results); // the table before the log's closing line, also on one terminal
    WriteLog(log, {AnalysisSucceededLine});
    return ExitSuccess;
}
