/*
 * Turns argv into an Options value and holds the Russian usage and help texts. ParseOptions loops
 * over getopt_long, whose table gives each long option a code. Options with values go to
 * ReadSeparator or ReadEncoding, which store a checked value or complain and answer false. The
 * first error ends the parse, leaving in place whatever earlier options had set. getopt_long
 * reports through the globals optarg, optind and optopt, so they must be read before its next
 * call.
 */
#include "cli/Options.h"

#include <getopt.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/Complain.h"
#include "version/VersionNotice.h"

// The synopsis that both the usage line and the help open with.
#define SYNOPSIS "Использование: mirvalto-cli [ПАРАМЕТР]... [ФАЙЛ]\n"

// The header's extern declaration gives this constant, like HelpText, external linkage; a const at
// namespace scope would otherwise be local to its source file.
const char* const UsageLine = SYNOPSIS "Подробнее: mirvalto-cli --help\n";

const char* const HelpText =
    SYNOPSIS
    "Выполняет рабочий лист Mirvalto из ФАЙЛА так же, как команда «Выполнить»\n"
    "окна программы. Без ФАЙЛА или при ФАЙЛЕ «-» лист читается со стандартного\n"
    "ввода.\n"
    "\n"
    "На стандартный вывод выводятся переменные листа, по одной в строке: имя,\n"
    "табуляция, значение. В стандартный поток ошибок выводится журнал\n"
    "сообщений; сообщение, указывающее на символы листа, начинается с\n"
    "«ФАЙЛ:СТРОКА:СТОЛБЕЦ: ».\n"
    "\n"
    "  --decimal-separator=C  разделитель дробной части: «.» или «,»\n"
    "                           (по умолчанию берётся из LC_NUMERIC)\n"
    "  --encoding=КОДИРОВКА   кодировка листа: windows-1251 или utf-8\n"
    "                           (по умолчанию windows-1251, а после метки\n"
    "                           порядка байтов UTF-8 — utf-8)\n"
    "  -q, --quiet            не выводить строку «Анализ завершен успешно!»\n"
    "  -h, --help             показать эту справку и выйти\n"
    "  -V, --version          показать версию и выйти\n"
    "\n"
    "Коды завершения:\n"
    "  0   лист выполнен\n"
    "  1   при трансляции найдены ошибки\n"
    "  2   ошибка во время вычислений\n"
    "  3   лист нельзя прочитать или выполнить (файл не читается, он\n"
    "      в кодировке UTF-16 или UTF-32, символ не входит в Windows-1251,\n"
    "      число вне 64-битного диапазона, не хватает памяти) или результаты\n"
    "      не удалось записать\n"
    "  64  неверные параметры командной строки\n"
    "\n"
    MIRVALTO_BUG_REPORT_LINE;

#undef SYNOPSIS

namespace {

// Codes start at 256, above every character code, so they cannot collide with 'q', 'h', 'V' or
// getopt_long's own ':' and '?'.
enum LongOnly { SeparatorOption = 256, EncodingOption };

// With a null flag pointer getopt_long returns the row's last field, so --quiet and -q reach the
// same case. The row of zeros ends the table and must stay last.
constexpr option LongOptions[] = {
    {"decimal-separator", required_argument, nullptr, SeparatorOption},
    {"encoding", required_argument, nullptr, EncodingOption},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

bool ReadSeparator(std::string_view value, Options& options)
{
    // The whole value is compared, so an empty one or ".," is refused and value[0] below is the
    // entire separator.
    if (value != "." && value != ",") {
        Complain("разделитель дробной части должен быть «.» или «,», а не «" + std::string(value) + "»");
        return false;
    }
    options.separator = value[0];
    return true;
}

// Encoding names, compared without regard to the case of ASCII letters
// whatever the locale.
bool SameName(std::string_view given, std::string_view name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Only `given` is lowered, so `name` must be passed in lower case: "UTF-8" matches "utf-8".
    return std::ranges::equal(given, name, {}, lower);
}

// `value` must not be null; required_argument in the table ensures that. Detect stays in force
// only when the option is absent.
bool ReadEncoding(const char* value, Options& options)
{
    if (SameName(value, "windows-1251")) {
        options.encoding = InputEncoding::Windows1251;
    } else if (SameName(value, "utf-8")) {
        options.encoding = InputEncoding::Utf8;
    } else {
        Complain("кодировка должна быть windows-1251 или utf-8, а не «" + std::string(value) + "»");
        return false;
    }
    return true;
}

// The short options, after the ':' that has getopt_long tell a missing value
// from an unknown option.
constexpr char ShortOptionSpec[] = ":qhV";
constexpr std::string_view ShortOptions = ShortOptionSpec + 1;

// The option getopt_long stopped at, as the user wrote it. A long option has
// advanced optind past itself and leaves optopt 0 or its own value; an unknown
// short one is named alone, out of its cluster.
std::string OffendingOption(char** argv)
{
    // For "-qx" optopt is 'x', not among "qhV", so "-x" is named. For "--quiet=1" optopt is 'q', a
    // known option, so the whole argument is named.
    const bool shortOption = optopt > 0 && optopt < 0x80 && ShortOptions.find(static_cast<char>(optopt)) == std::string_view::npos;
    return shortOption ? std::string("-") + static_cast<char>(optopt) : std::string(argv[optind - 1]);
}

} // namespace

bool ParseOptions(int argc, char** argv, Options& options)
{
    opterr = 0; // the messages below are Russian, as the rest of the program
    // getopt_long keeps its place in this global; 1 starts at the first argument after the program
    // name.
    optind = 1;
    for (;;) {
        const int option = getopt_long(argc, argv, ShortOptionSpec, LongOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case SeparatorOption:
            if (!ReadSeparator(optarg, options))
                return false;
            break;
        case EncodingOption:
            if (!ReadEncoding(optarg, options))
                return false;
            break;
        case 'q':
            options.quiet = true;
            break;
        case 'h':
            // Parsing goes on, so a later bad option still fails, and of -h and -V the last one
            // given wins.
            options.action = Action::ShowHelp;
            break;
        case 'V':
            options.action = Action::ShowVersion;
            break;
        case ':':
            // Only long options take values, and optind is already past the one at fault.
            Complain("параметру «" + std::string(argv[optind - 1]) + "» нужно значение");
            return false;
        default:
            Complain("неверный параметр «" + OffendingOption(argv) + "»");
            return false;
        }
    }
    // GNU getopt_long by default moves operands behind the options: "a.txt -q" becomes "-q a.txt",
    // with optind 2 and argc 3, hence one file.
    if (argc - optind > 1) {
        Complain("можно указать только один файл");
        return false;
    }
    if (optind < argc)
        options.file = argv[optind];
    return true;
}
