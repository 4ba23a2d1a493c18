#include "window/editor/FunctionHelp.h"

#include <array>

#include "engine/LemmPars.h"

namespace {

// Indexed as LemmPars::FuncNames.
const std::array<const char*, LemmPars::FuncCount + 1> Descriptions = {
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

} // namespace

QString FunctionDescription(int index)
{
    if (index < 1 || index > LemmPars::FuncCount)
        return {};
    return QString::fromUtf8(Descriptions[static_cast<std::size_t>(index)]);
}
