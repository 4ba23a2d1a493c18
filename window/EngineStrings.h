// Strings between the window and the engine, whose text is Windows-1251.
#pragma once

#include <QString>

#include <string_view>

// Windows-1251 text as a QString.
QString FromEngineText(std::string_view text);
