// Reading the worksheet that the console runner is given.
#pragma once

#include <optional>
#include <string>

// The bytes of the project file at `path` ("-": standard input) with every line
// break made CR LF; on failure nothing, and `reason` says why.
std::optional<std::string> ReadProjectText(const std::string& path, std::string& reason);
