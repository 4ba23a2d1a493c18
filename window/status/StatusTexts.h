// The status bar's texts: where the caret is, and what the runs are doing.
// Each comes in forms from the longest to the shortest, for a narrow window.
#pragma once

#include <QStringList>

#include <chrono>

#include "window/editor/EnginePositions.h"
#include "window/run/EngineRun.h"

// «Строка L, столбец C · позиция N» and its shorter forms.
QStringList CaretTexts(const TTextPlace& place);
// While a run is in progress: «Вычисление…», then nothing.
QStringList RunningTexts();
// After a run: what it came to and how long it took («Вычислено за 12 мс»,
// «Завершено с ошибкой за 1,3 с», «Прервано через 2 мин 5 с»), in brief
// («Ошибка, 12 мс»), the time alone, then nothing.
QStringList RunEndTexts(TRunOutcome::TKind kind, std::chrono::nanoseconds time);
// A time of a millisecond or more: «12 мс», «1,3 с», «2 мин 5 с».
QString DurationText(std::chrono::nanoseconds time);
