// mirvalto-cli [OPTION]... [FILE]: runs a worksheet without the window and
// prints its results table and message log.
#include <libintl.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "cli/Complain.h"
#include "cli/InputBytes.h"
#include "cli/InputDecoding.h"
#include "cli/Options.h"
#include "cli/RunWorksheet.h"
#include "cli/TextLocation.h"
#include "engine/Cp1251.h"
#include "engine/LemmPars.h"
#include "projectfile/ProjectLineBreaks.h"
#include "version/VersionNotice.h"

namespace {

// The input as the runner's messages name it.
std::string InputName(const std::string& file)
{
    return file == "-" ? "стандартный ввод" : "файл «" + file + "»";
}

// The input as a "FILE:LINE:COLUMN: " prefix names it.
std::string LocationName(const std::string& file)
{
    return file == "-" ? "<stdin>" : file;
}

// The user's locale, taken when something first needs it: the decimal point
// when no option names one, a system error's text in the user's language,
// as UTF-8 like everything else written. Taking it opens a dozen files,
// which is much of the start-up of a run that needs none of it.
void UseUsersLocale()
{
    static bool taken = false;
    if (taken)
        return;
    taken = true;
    std::setlocale(LC_ALL, "");
    bind_textdomain_codeset("libc", "UTF-8");
}

// The locale's decimal point as one Windows-1251 character; '.' when it gives
// none or one the code page lacks.
char LocaleSeparator()
{
    UseUsersLocale();
    return Cp1251::SingleCharacterOr(std::localeconv()->decimal_point, '.');
}

// Writes `text` to stdout; ExitFailure when it cannot be written.
int Show(const char* text)
{
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0) {
        Complain("не удалось записать на стандартный вывод");
        return ExitFailure;
    }
    return ExitSuccess;
}

// What the runner says about its input before it runs: a form it cannot
// read at all, and a guess that it reads wrongly.
bool ReadableInput(const TDecodedInput& input, const Options& options)
{
    if (input.wideEncoding) {
        Complain("файл в кодировке " + std::string(*input.wideEncoding) + ": сохраните его в Windows-1251 или UTF-8");
        return false;
    }
    if (input.looksLikeUtf8)
        Complain(InputName(options.file) + " прочитан в кодировке Windows-1251, но похож на UTF-8; "
                 "чтобы прочитать его как UTF-8, укажите --encoding=utf-8");
    return true;
}

// The worksheet text of the input, or nothing after its problems are written.
// Throws std::bad_alloc when it does not fit in memory.
std::optional<std::string> ReadWorksheet(const Options& options)
{
    int error = 0;
    std::optional<std::string> bytes = ReadInputBytes(options.file, InputSizeLimit(options.encoding), error);
    if (!bytes) {
        UseUsersLocale();
        Complain("не удалось прочитать " + InputName(options.file) + ": "
                 + (error == EFBIG ? "в рабочем листе может быть не больше " + std::to_string(LemmPars::LongestText) + " символов"
                                   : std::string(std::strerror(error))));
        return std::nullopt;
    }
    TDecodedInput input = DecodeInput(std::move(*bytes), options.encoding);
    if (!ReadableInput(input, options))
        return std::nullopt;
    if (!input.unencodable.empty()) {
        TextLocator locator(input.text);
        for (const TUnencodable& character : input.unencodable) {
            const std::string prefix = LocationPrefix(LocationName(options.file), locator.at(character.index + 1));
            std::fprintf(stderr, "%s%s\n", prefix.c_str(), character.meaning.c_str());
        }
        return std::nullopt;
    }
    NormalizeProjectLineBreaks(input.text);
    return std::move(input.text);
}

// Reads the worksheet and runs it; its exit status.
ExitStatus ReadAndRun(const Options& options)
{
    const std::optional<std::string> text = ReadWorksheet(options);
    if (!text)
        return ExitFailure;
    LemmPars::DecimalSeparator = options.separator ? options.separator : LocaleSeparator();
    return RunWorksheet(*text, stdout, stderr, {LocationName(options.file), options.quiet});
}

// Running out of memory, while reading or running, and a failed write end
// the run with one line each. A log that could not be all written is a
// failure too, though nothing can say so.
int Run(const Options& options)
{
    LemmPars::InitializeEngine();
    int status = ExitFailure;
    try {
        status = ReadAndRun(options);
    } catch (const std::bad_alloc&) {
        LemmPars::FinalizeEngine(); // gives the memory back before the message needs some
        Complain("недостаточно памяти для рабочего листа: " + InputName(options.file));
    } catch (const EOutputFailed& failure) {
        UseUsersLocale();
        Complain(std::string("не удалось записать результаты: ") + std::strerror(failure.error));
    } catch (const std::exception& failure) {
        Complain(Cp1251::toUtf8(failure.what()));
    }
    LemmPars::FinalizeEngine();
    return std::ferror(stderr) ? ExitFailure : status;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(UsageLine, stderr);
        return ExitUsage;
    }
    switch (options.action) {
    case Action::ShowHelp:
        return Show(HelpText);
    case Action::ShowVersion:
        return Show(MIRVALTO_VERSION_NOTICE("mirvalto-cli"));
    case Action::Run:
        break;
    }
    return Run(options);
}
