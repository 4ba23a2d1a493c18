// What a run of a worksheet shows, the same in the window and the console
// runner: the variables it lists and the log's closing lines.
#pragma once

#include "engine/Cp1251.h"

#include <cstddef>

namespace LemmPars {

// Vars entries before this one (PI and E) are never listed.
inline constexpr std::size_t FirstListedVar = 2;

// The log's closing line after a failed evaluation.
inline constexpr auto EvaluationFailedLine = Cp1251::literal(u8"Ошибка во время вычислений.");
// The log's closing line after a successful evaluation.
inline constexpr auto AnalysisSucceededLine = Cp1251::literal(u8"Анализ завершен успешно!");

} // namespace LemmPars
