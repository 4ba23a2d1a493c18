#include "cli/RunWorksheet.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "cli/TextLocation.h"
#include "engine/Cp1251.h"
#include "engine/LemmPars.h"
#include "engine/RunReport.h"

namespace {

using namespace LemmPars;

// Writes `size` bytes to `stream`, or throws EOutputFailed.
void Write(std::FILE* stream, const char* bytes, std::size_t size)
{
    if (std::fwrite(bytes, 1, size, stream) != size)
        throw EOutputFailed{errno ? errno : EIO};
}

// Collects text as UTF-8 in one block of fixed size, allocated once, and
// writes it out each time it fills: a block that grew with the text would
// take fresh pages (and a copy) at every doubling. The last block goes out
// with flush(), never from a destructor, so that a failure to convert or to
// write leaves as an exception.
class Utf8Output {
public:
    explicit Utf8Output(std::FILE* stream) : stream(stream), block(new char[BlockSize]) {}
    // Appends Windows-1251 text; only text beyond ASCII needs converting.
    void append(std::string_view text)
    {
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            appendUtf8(text);
        else
            appendUtf8(Cp1251::toUtf8(text));
    }
    void appendUtf8(std::string_view utf8)
    {
        if (utf8.size() > BlockSize - used) {
            flush();
            if (utf8.size() > BlockSize) {
                Write(stream, utf8.data(), utf8.size());
                return;
            }
        }
        std::copy(utf8.begin(), utf8.end(), block.get() + used);
        used += utf8.size();
    }
    void flush()
    {
        Write(stream, block.get(), used);
        used = 0;
    }

private:
    static constexpr std::size_t BlockSize = 1 << 16;
    std::FILE* stream;
    std::unique_ptr<char[]> block;
    std::size_t used = 0;
};

// One row per listed variable: name, TAB, value.
void WriteResultRows(std::FILE* results)
{
    Utf8Output output(results);
    char row[NumberTextCapacity + 2];
    for (std::size_t index = FirstListedVar; index < Vars.size(); ++index) {
        output.append(Vars[index].Name);
        row[0] = '\t';
        char* const end = NumberToChars(Vars[index].Value, row + 1);
        *end = '\n';
        output.append({row, static_cast<std::size_t>(end + 1 - row)});
    }
    output.flush();
}

// Log lines, one each, in large blocks: the log may hold millions of lines
// and stderr has no buffer of its own. A line that names characters of `text`
// starts with their place.
void WriteLog(std::FILE* log, const std::vector<std::string>& lines, const std::vector<TSpan>& spans,
              const std::string& text, const TLogStyle& style)
{
    Utf8Output output(log);
    TextLocator locator(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index < spans.size() && spans[index].First > 0)
            output.appendUtf8(LocationPrefix(style.inputName, locator.at(spans[index].First)));
        output.append(lines[index]);
        output.append("\n");
    }
    output.flush();
}

// One closing line of the log.
void WriteLine(std::FILE* log, std::string_view line)
{
    Utf8Output output(log);
    output.append(line);
    output.append("\n");
    output.flush();
}

} // namespace

ExitStatus RunWorksheet(const std::string& text, std::FILE* results, std::FILE* log, const TLogStyle& style)
{
    if (!Translate(text)) {
        WriteLog(log, Messages, MessageSpans, text, style);
        return ExitTranslationProblems;
    }
    double result = 0;
    if (!Evaluate(result)) {
        WriteLine(log, EvaluationFailedLine.view());
        return ExitEvaluationFailed;
    }
    WriteResultRows(results);
    // The table before the log's closing line, also on one terminal; and a
    // table that is not all written is no success.
    if (std::fflush(results) != 0)
        throw EOutputFailed{errno};
    if (!style.quiet)
        WriteLine(log, AnalysisSucceededLine.view());
    return ExitSuccess;
}
