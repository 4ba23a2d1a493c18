/*
 * Matches argument 1 exactly against four spellings and, on a match, prints a fixed text whose
 * delivery to stdout decides the exit status.
 */
#include "app/InformationOptions.h"

#include <cstdio>
#include <string_view>

#include "version/VersionNotice.h"

namespace {

constexpr const char* HelpText =
    "Использование: mirvalto [ФАЙЛ [-R]]\n"
    "Открывает окно Mirvalto, калькулятора рабочих листов.\n"
    "\n"
    "  ФАЙЛ           открыть рабочий лист (файл .mv в кодировке Windows-1251)\n"
    "  -R             сразу выполнить открытый лист, как по F9 (после ФАЙЛА;\n"
    "                   большие и малые буквы не различаются)\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -V, --version  показать версию и выйти\n"
    "\n"
    "Положение окна хранится в $XDG_CONFIG_HOME/mirvalto/mirvalto.ini (по\n"
    "умолчанию ~/.config/mirvalto/mirvalto.ini), а в переносной копии программы —\n"
    "в mirvalto.ini рядом с ней, если этот файл там уже есть.\n"
    "Лист без окна выполняет mirvalto-cli.\n"
    "\n" MIRVALTO_BUG_REPORT_LINE;

int Show(const char* text)
{
    std::fputs(text, stdout);
    // Buffered output may fail only when flushed, as on a full disk; checking here lets the status
    // still become 3.
    if (std::fflush(stdout) != 0) {
        std::fputs("mirvalto: не удалось записать на стандартный вывод\n", stderr);
        return 3;
    }
    return 0;
}

} // namespace

std::optional<int> AnswerInformationOption(int argc, char** argv)
{
    // With argc 1, argv[1] is null, which a string_view must not be built from.
    if (argc < 2)
        return std::nullopt;
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help")
        return Show(HelpText);
    if (first == "-V" || first == "--version")
        return Show(MIRVALTO_VERSION_NOTICE("mirvalto"));
    // Unlike a status of 0, which still makes main return, nullopt lets it go on: "-v" or
    // "--helpme" ends up here.
    return std::nullopt;
}
