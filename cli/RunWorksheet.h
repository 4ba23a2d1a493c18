// One run of a worksheet, as the window's Run command makes it, written as text.
#pragma once

#include <cstdio>
#include <string>

// Exit statuses of the console runner.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitTranslationProblems = 1,
    ExitEvaluationFailed = 2,
    ExitFailure = 3, // what the window shows in its error box
    ExitUsage = 64,
};

// Translates and evaluates `text` (Windows-1251, CR LF line breaks). Writes the
// results table's body rows to `results` after a success, and the message log
// to `log`, both as UTF-8. Throws LemmPars::EEngineError for a literal beyond
// the 64-bit range, before writing anything.
ExitStatus RunWorksheet(const std::string& text, std::FILE* results, std::FILE* log);
