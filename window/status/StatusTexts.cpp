/*
 * Builds the lists of forms that the status bar chooses from by width. The run's texts combine an
 * ending, a preposition and a duration, and the duration is rounded to a unit that grows with the
 * time. Nothing here keeps state between calls.
 */
#include "window/status/StatusTexts.h"

#include <cmath>

namespace {

constexpr std::chrono::milliseconds Millisecond(1);

qint64 Rounded(std::chrono::nanoseconds time, std::chrono::nanoseconds unit)
{
    // Rounds to the nearest whole unit, halves away from zero: 1250 ms in units of 100 ms gives
    // 13.
    return std::llround(double(time.count()) / double(unit.count()));
}

} // namespace

QStringList CaretTexts(const TTextPlace& place)
{
    const QString line = QString::number(place.line);
    const QString column = QString::number(place.column);
    const QString index = QString::number(place.index);
    return {QStringLiteral("Строка %1, столбец %2 · позиция %3").arg(line, column, index),
            QStringLiteral("Стр. %1, стлб. %2 · поз. %3").arg(line, column, index),
            QStringLiteral("%1:%2 · %3").arg(line, column, index)};
}

QStringList RunningTexts()
{
    return {QStringLiteral("Вычисление…"), QString()};
}

QStringList RunEndTexts(TRunOutcome::TKind kind, std::chrono::nanoseconds time)
{
    using TKind = TRunOutcome::TKind;
    const QString ending = kind == TKind::Succeeded ? QStringLiteral("Вычислено")
                           : kind == TKind::Cancelled ? QStringLiteral("Прервано")
                                                      : QStringLiteral("Завершено с ошибкой");
    const QString brief = kind == TKind::Succeeded || kind == TKind::Cancelled ? ending : QStringLiteral("Ошибка");
    // A cancelled run stops some time after its start; the others take their time.
    const QString preposition = kind == TKind::Cancelled ? QStringLiteral("через") : QStringLiteral("за");
    // Tested on the exact time, before rounding: 0.6 ms would otherwise read as 1 ms.
    const bool instant = time < Millisecond;
    const QString duration = instant ? QStringLiteral("< 1 мс") : DurationText(time);
    const QString full = instant ? QStringLiteral("%1 менее чем %2 1 мс").arg(ending, preposition)
                                 : QStringLiteral("%1 %2 %3").arg(ending, preposition, duration);
    // The empty last form lets the text give up all its room in a narrow window.
    return {full, QStringLiteral("%1, %2").arg(brief, duration), duration, QString()};
}

// Whole milliseconds under a second, tenths of a second under a minute, whole seconds beyond.
QString DurationText(std::chrono::nanoseconds time)
{
    // Each limit is tested on the rounded value, so no unit shows its own overflow: 999.6 ms
    // rounds to 1000, fails here and becomes «1,0 с».
    if (const qint64 milliseconds = Rounded(time, Millisecond); milliseconds < 1000)
        return QStringLiteral("%1 мс").arg(milliseconds);
    // Likewise 59.96 s rounds to 600 tenths and goes on to «1 мин 0 с», not «60,0 с».
    if (const qint64 tenths = Rounded(time, std::chrono::milliseconds(100)); tenths < 600)
        return QStringLiteral("%1,%2 с").arg(tenths / 10).arg(tenths % 10);
    const qint64 seconds = Rounded(time, std::chrono::seconds(1));
    return QStringLiteral("%1 мин %2 с").arg(seconds / 60).arg(seconds % 60);
}
