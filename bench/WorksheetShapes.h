// Worksheets of the shapes that strain the editor in different ways, each
// generated at a size given by the benchmark, as the editor holds them
// (Unicode, '\n' line breaks), and written as project files.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

struct TWorksheetShape {
    const char* name;        // as the benchmarks' names show it
    std::int64_t smallSize;  // in the shape's own unit; the large size is ten times it
    int iterations;          // of each benchmark on it: one where an operation takes seconds
    QString (*generate)(std::int64_t size);
};

// Many short lines, one long line of tokens, one line of unrecognised
// characters, unrecognised characters one to a line, lines of a hundred
// tokens, and a comment brace opening or closing on every line.
std::span<const TWorksheetShape> WorksheetShapes();

// Writes `text` to `path` as a project file: Windows-1251, CR LF line breaks.
void WriteProjectFile(const QString& path, const QString& text);
