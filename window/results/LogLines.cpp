/*
 * Joins the lines into one buffer with no separators, so that only `lineEnds` tells them apart,
 * and keeps `spans` as long as `lineEnds`.
 */
#include "window/results/LogLines.h"

#include <algorithm>

TLogLines::TLogLines(const std::vector<std::string>& lines, const std::vector<LemmPars::TSpan>& lineSpans)
{
    std::size_t length = 0;
    for (const std::string& line : lines)
        length += line.size();
    text.reserve(length);
    lineEnds.reserve(lines.size());
    // "ab" and "c" give the text "abc" and the ends 2 and 3.
    for (const std::string& line : lines)
        lineEnds.push_back((text += line).size());
    spans.assign(lineSpans.begin(), lineSpans.begin() + static_cast<std::ptrdiff_t>(std::min(lineSpans.size(), lines.size())));
    spans.resize(lines.size());
}

void TLogLines::append(const std::string& line, LemmPars::TSpan span)
{
    lineEnds.push_back((text += line).size());
    spans.push_back(span);
}
