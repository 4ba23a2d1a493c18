// The message log's lines as engine text in one buffer, each beside the
// characters it names: built where a run ends, so that a hundred thousand
// messages reach the log as one move, not as many strings.
#pragma once

#include <string>
#include <vector>

#include "engine/LemmPars.h"

struct TLogLines {
    std::string text;                   // every line, one after another
    std::vector<std::size_t> lineEnds;  // where each line ends in `text`
    std::vector<LemmPars::TSpan> spans; // what each line names; {0, 0}: nothing

    TLogLines() = default;
    // `spans` may be shorter than `lines`, the rest naming nothing.
    explicit TLogLines(const std::vector<std::string>& lines, const std::vector<LemmPars::TSpan>& spans = {});

    std::size_t size() const { return lineEnds.size(); }
    void append(const std::string& line, LemmPars::TSpan span = {});
};
