// The console runner's command line.
#pragma once

#include <string>

// What the command line asks for.
enum class Action { Run, ShowHelp, ShowVersion };

// How the input's bytes are read; Detect takes UTF-8 after a byte-order mark
// and Windows-1251 otherwise.
enum class InputEncoding { Detect, Windows1251, Utf8 };

struct Options {
    Action action = Action::Run;
    std::string file = "-";   // "-": standard input
    char separator = 0;       // 0: the locale's
    bool quiet = false;       // no success line
    InputEncoding encoding = InputEncoding::Detect;
};

// Reads argv into `options`; on a usage error writes what is wrong to stderr
// and answers false.
bool ParseOptions(int argc, char** argv, Options& options);

// The full help text (UTF-8) for --help.
extern const char* const HelpText;
// The one-line usage (UTF-8) written after a usage error.
extern const char* const UsageLine;
