// Reading the worksheet that the console runner is given.
#pragma once

#include <optional>
#include <string>

// The bytes of the file at `path` ("-": standard input), as they stand; on
// failure nothing, and `reason` says why in the user's language.
std::optional<std::string> ReadInputBytes(const std::string& path, std::string& reason);
