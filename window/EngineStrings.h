// Strings between the window and the engine, whose text is Windows-1251.
#pragma once

#include <QString>

#include <string_view>

// Windows-1251 text as a QString.
QString FromEngineText(std::string_view text);

// Stops the running command: throws std::runtime_error whose message is
// `message` in Windows-1251, the form in which the command guard shows every
// failure (a character the code page lacks becomes '?').
[[noreturn]] void FailCommand(const QString& message);
