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

// How the log is written.
struct TLogStyle {
    std::string inputName; // names the input in "FILE:LINE:COLUMN: " prefixes
    bool quiet = false;    // leaves out the success line
};

// A write of the results or the log that failed; `error` is the errno value
// that says why.
struct EOutputFailed {
    int error;
};

// Translates and evaluates `text` (Windows-1251, CR LF line breaks). Writes the
// results table's body rows to `results` after a success, and the message log
// to `log`, both as UTF-8; a message that names characters of the text starts
// with their line and column. The results are written out (flushed) before
// the log's closing line. Throws LemmPars::EEngineError for a literal beyond
// the 64-bit range, before writing anything, and EOutputFailed at the first
// write that fails, writing nothing more.
ExitStatus RunWorksheet(const std::string& text, std::FILE* results, std::FILE* log, const TLogStyle& style);
