#include "window/editor/FunctionHelp.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/LemmPars.h"

namespace {

// ORDER FuncNames: entry n describes function n of LemmPars::FuncNames and
// opens with its call, the name and "(x)".
constexpr std::array<std::string_view, LemmPars::FuncCount + 1> Descriptions = {
    "",
    "exp(x): экспонента, e в степени x",
    "sin(x): синус угла x, заданного в радианах",
    "cos(x): косинус угла x, заданного в радианах",
    "sqrt(x): квадратный корень из x; x не меньше 0",
    "abs(x): модуль числа x",
    "ln(x): натуральный логарифм x; x больше 0",
    "tg(x): тангенс угла x, заданного в радианах",
    "arctg(x): арктангенс x, угол в радианах",
    "arccos(x): арккосинус x, угол в радианах; x от -1 до 1",
};

// Whether every description opens with the call of the function it stands for.
constexpr bool DescriptionsFollowFuncNames()
{
    for (std::size_t index = 1; index < Descriptions.size(); ++index) {
        const std::string_view name = LemmPars::FuncNames[index];
        const std::string_view description = Descriptions[index];
        if (!description.starts_with(name) || !description.substr(name.size()).starts_with("(x)"))
            return false;
    }
    return Descriptions[0].empty();
}
static_assert(DescriptionsFollowFuncNames(), "Descriptions must follow LemmPars::FuncNames");

} // namespace

QString FunctionDescription(int index)
{
    if (index < 1 || index > LemmPars::FuncCount)
        return {};
    const std::string_view description = Descriptions[static_cast<std::size_t>(index)];
    return QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size()));
}
