// mirvalto-reference FILE: runs a worksheet on the reference engine and
// prints its results table as the console runner does (Windows-1251 names,
// '.' as the separator), so that bench/compare-peers shows the engine's gain
// over it in one table. A benchmark tool, not a program of the product.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/RunReport.h"
#include "projectfile/ProjectLineBreaks.h"
#include "tests/reference/ReferencePars.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirvalto-reference FILE\n");
        return 64;
    }
    // A regular file, read in one piece.
    std::ifstream file(argv[1], std::ios::binary | std::ios::ate);
    std::string text(file ? static_cast<std::size_t>(file.tellg()) : 0, '\0');
    if (!file.seekg(0) || !file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        std::fprintf(stderr, "mirvalto-reference: cannot read %s\n", argv[1]);
        return 3;
    }
    NormalizeProjectLineBreaks(text);
    ReferencePars::InitializeEngine();
    ReferencePars::DecimalSeparator = '.';
    double result = 0;
    if (!ReferencePars::Translate(text) || !ReferencePars::Evaluate(result))
        return 1;
    std::string table;
    for (std::size_t index = LemmPars::FirstListedVar; index < ReferencePars::Vars.size(); ++index)
        table.append(ReferencePars::Vars[index].Name)
            .append(1, '\t')
            .append(ReferencePars::NumberToText(ReferencePars::Vars[index].Value))
            .append(1, '\n');
    return std::fwrite(table.data(), 1, table.size(), stdout) == table.size() ? 0 : 3;
}
