// mirvalto-generate STATEMENTS [DISTINCT-NAMES]: writes a generated worksheet to
// standard output, for timing the console runner as a whole process.
#include <cstdio>
#include <cstdlib>

#include "bench/WorksheetGenerator.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: mirvalto-generate STATEMENTS [DISTINCT-NAMES]\n");
        return 64;
    }
    const auto statements = std::strtoull(argv[1], nullptr, 10);
    const auto names = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1000;
    const std::string text = GenerateWorksheet(statements, names ? names : 1);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
