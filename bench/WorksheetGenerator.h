// Generated worksheets for the benchmarks: assignments over a pool of names,
// with literals, functions, parentheses, comments and CR LF line breaks, in
// one of several shapes, whose values stay bounded so that they evaluate
// however long the worksheet is.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a generated worksheet's text is mostly made of. ORDER StatementShapes
enum class TStatementShape {
    Common,       // short names, a few literals and functions, blanks: about 40 bytes a statement
    Dense,        // nested parentheses, a function in most terms, exponents, no blanks
    LongNames,    // names of 10 to 30 letters, digits and '_'
    LiteralHeavy, // literals of 15 to 20 significant digits, few names
    CommentHeavy, // comments between and inside statements, half the text or more
};

// Every shape, in the order above.
std::span<const TStatementShape> StatementShapes();

// The shape's name on the command line: common, dense, long-names, literals, comments.
std::string_view ShapeName(TStatementShape shape);

// The shape of that command-line name, or nothing when no shape has it.
std::optional<TStatementShape> ShapeNamed(std::string_view name);

// A worksheet of `statements` assignments that read and assign names from a
// pool of `distinctNames` names, the same text for the same arguments.
std::string GenerateWorksheet(std::size_t statements, std::size_t distinctNames,
                              TStatementShape shape = TStatementShape::Common);
