// A generated worksheet as the worksheet editor holds it: Unicode, with
// '\n' line breaks.
#pragma once

#include <QString>

#include "bench/WorksheetGenerator.h"
#include "engine/Cp1251.h"

inline QString EditorWorksheet(std::size_t statements, std::size_t distinctNames)
{
    return QString::fromStdString(Cp1251::toUtf8(GenerateWorksheet(statements, distinctNames))).replace("\r\n", "\n");
}
