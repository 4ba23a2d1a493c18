// Generated worksheets for the benchmarks: assignments over a pool of names,
// with literals, functions, parentheses, comments and CR LF line breaks, about
// 40 bytes a statement, whose values stay bounded so that they evaluate.
#pragma once

#include <cstddef>
#include <string>

std::string GenerateWorksheet(std::size_t statements, std::size_t distinctNames);
