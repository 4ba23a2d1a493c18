// Reading the worksheet that the console runner is given.
#pragma once

#include <optional>
#include <string>

// The bytes of the file at `path` ("-": standard input), as they stand; on
// failure nothing, and `error` holds the errno value that says why.
std::optional<std::string> ReadInputBytes(const std::string& path, int& error);
