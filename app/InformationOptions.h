// The options that ask the program about itself rather than open its window.
#pragma once

#include <optional>

// When argument 1 is -h, --help, -V or --version: writes the usage or the
// version to stdout and gives the exit status; otherwise nothing, and the
// arguments keep their meaning for the window (a file, then "-R").
std::optional<int> AnswerInformationOption(int argc, char** argv);
