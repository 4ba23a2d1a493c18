#include "bench/WorksheetGenerator.h"

#include <cstdint>
#include <random>

namespace {

// Every right-hand side is bounded (|value| <= 5) when the names it reads are,
// so a worksheet never overflows however long it is.
constexpr const char* Shapes[] = {
    "%0 = 3.25*sin(%1/2) + 1;\r\n",
    "{ step } %0 = arctg((%1 - 4)^2 / 7);\r\n",
    "%0 = sqrt(abs(%1)) + 1.5E-3*%2;\r\n",
    "%0 = cos(%1*2.5) - %2/3; { note }\r\n",
    "%0 = -(%1 + 0.5)*exp(-abs(%2));\r\n",
    "%0 = arccos(sin(%1)) - 1.25E0/%3;\r\n",
};
constexpr std::size_t ShapeCount = std::size(Shapes);

} // namespace

std::string GenerateWorksheet(std::size_t statements, std::size_t distinctNames)
{
    std::mt19937_64 random(statements * 31 + distinctNames);
    std::uniform_int_distribution<std::size_t> pickName(0, distinctNames - 1);
    std::string text;
    text.reserve(statements * 40);
    for (std::size_t index = 0; index < statements; ++index) {
        for (const char* at = Shapes[index % ShapeCount]; *at; ++at) {
            if (*at != '%') {
                text += *at;
            } else if (*++at == '3') {
                text += '4'; // a divisor that is never zero
            } else {
                text += 'V';
                text += std::to_string(pickName(random));
            }
        }
    }
    return text;
}
