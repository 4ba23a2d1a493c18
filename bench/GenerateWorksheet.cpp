// mirvalto-generate STATEMENTS [DISTINCT-NAMES [SHAPE]]: writes a generated
// worksheet to standard output, for timing the console runner as a whole
// process. SHAPE is common (when not given), dense, long-names, literals or
// comments.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bench/WorksheetGenerator.h"

int main(int argc, char** argv)
{
    const auto shape = argc == 4 ? ShapeNamed(argv[3]) : std::optional(TStatementShape::Common);
    if (argc < 2 || argc > 4 || !shape) {
        std::fprintf(stderr, "usage: mirvalto-generate STATEMENTS [DISTINCT-NAMES [SHAPE]]\nSHAPE:");
        for (const TStatementShape known : StatementShapes())
            std::fprintf(stderr, " %.*s", static_cast<int>(ShapeName(known).size()), ShapeName(known).data());
        std::fprintf(stderr, "\n");
        return 64;
    }
    const auto statements = std::strtoull(argv[1], nullptr, 10);
    const auto names = argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 1000;
    const std::string text = GenerateWorksheet(statements, names ? names : 1, *shape);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
