// mirvalto-cli [--decimal-separator=C] [FILE]: runs a worksheet without the
// window and prints its results table and message log.
#include <clocale>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "Cp1251.h"
#include "InputText.h"
#include "LemmPars.h"
#include "RunWorksheet.h"

namespace {

constexpr std::string_view Usage = "Использование: mirvalto-cli [--decimal-separator=C] [ФАЙЛ]";
constexpr std::string_view SeparatorOption = "--decimal-separator=";

struct Options {
    std::string file = "-";
    char separator = 0; // 0: the locale's
};

// Prints one UTF-8 line on stderr.
void Complain(const std::string& utf8)
{
    std::fprintf(stderr, "mirvalto-cli: %s\n", utf8.c_str());
}

// The input as the runner's messages name it.
std::string InputName(const std::string& file)
{
    return file == "-" ? "стандартный ввод" : "файл «" + file + "»";
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    bool fileGiven = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(SeparatorOption)) {
            const std::string_view value = argument.substr(SeparatorOption.size());
            if (value != "." && value != ",") {
                Complain("разделитель дробной части должен быть «.» или «,», а не «" + std::string(value) + "»");
                return false;
            }
            options.separator = value[0];
        } else if (argument.size() > 1 && argument[0] == '-') {
            Complain("неизвестный параметр «" + std::string(argument) + "»");
            return false;
        } else if (fileGiven) {
            Complain("можно указать только один файл");
            return false;
        } else {
            options.file = argument;
            fileGiven = true;
        }
    }
    return true;
}

// The LC_NUMERIC locale's decimal point as one Windows-1251 character; '.' when
// it gives none or one the code page lacks.
char LocaleSeparator()
{
    const char* locale = std::setlocale(LC_NUMERIC, "");
    const std::string point = locale ? std::localeconv()->decimal_point : ".";
    std::setlocale(LC_NUMERIC, "C");
    return Cp1251::SingleCharacterOr(point, '.');
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "%s\n", Usage.data());
        return ExitUsage;
    }
    std::string reason;
    const std::optional<std::string> text = ReadProjectText(options.file, reason);
    if (!text) {
        Complain("не удалось прочитать " + InputName(options.file) + ": " + reason);
        return ExitFailure;
    }
    LemmPars::InitializeEngine();
    LemmPars::DecimalSeparator = options.separator ? options.separator : LocaleSeparator();
    int status = ExitFailure;
    try {
        status = RunWorksheet(*text, stdout, stderr);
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
