// mirvalto-cli [OPTION]... [FILE]: runs a worksheet without the window and
// prints its results table and message log.
#include <libintl.h>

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

// The worksheet text of the input, or nothing after its problems are written.
std::optional<std::string> ReadWorksheet(const Options& options)
{
    int error = 0;
    std::optional<std::string> bytes = ReadInputBytes(options.file, error);
    if (!bytes) {
        UseUsersLocale();
        Complain("не удалось прочитать " + InputName(options.file) + ": " + std::strerror(error));
        return std::nullopt;
    }
    TDecodedInput input = DecodeInput(std::move(*bytes), options.encoding);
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

int Run(const Options& options)
{
    const std::optional<std::string> text = ReadWorksheet(options);
    if (!text)
        return ExitFailure;
    LemmPars::InitializeEngine();
    LemmPars::DecimalSeparator = options.separator ? options.separator : LocaleSeparator();
    int status = ExitFailure;
    try {
        status = RunWorksheet(*text, stdout, stderr, {LocationName(options.file), options.quiet});
    } catch (const std::bad_alloc&) {
        LemmPars::FinalizeEngine(); // gives the memory back before the message needs some
        Complain("недостаточно памяти для рабочего листа: " + InputName(options.file));
    } catch (const std::exception& failure) {
        Complain(Cp1251::toUtf8(failure.what()));
    }
    LemmPars::FinalizeEngine();
    if (std::fflush(stdout) != 0) {
        Complain("не удалось записать результаты");
        return ExitFailure;
    }
    return status;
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
        return Show("mirvalto-cli (Mirvalto) " MIRVALTO_VERSION "\n");
    case Action::Run:
        break;
    }
    return Run(options);
}
