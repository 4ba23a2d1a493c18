// A matrix of worksheet shapes, each at two sizes ten times apart, times
// the window's operations on each: opening it through File > Open, a
// keystroke in the middle of its longest line and at its top, F9, one cycle
// of results while typing, and scrolling to its end; and, as the floor, the
// same text in a bare QPlainTextEdit for opening, the keystrokes and
// scrolling. Each time runs up to the repaint of the view.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "bench/ShapeFigures.h"

namespace benchmark {
class State;
}
struct TWorksheetShape;

class TShapeMatrix {
public:
    // `editorFont`: the window's editor's, which the bare editor gets too.
    explicit TShapeMatrix(QFont editorFont);

    // BM_Shape/<shape>/<size>/<operation> for the window and
    // BM_BareEditor/<shape>/<size>/<operation> for the bare editor.
    void registerBenchmarks();
    // The table of the means measured, as markdown.
    void printTable(std::ostream& out) const;

private:
    const QString& projectFile(const TWorksheetShape& shape, std::int64_t size);
    std::optional<std::string> tooSlowToGrow(const TWorksheetShape& shape, TShapeOperation operation) const;
    void measureWindow(benchmark::State& state, const TWorksheetShape& shape, std::int64_t size,
                       TShapeOperation operation);
    void measureBare(benchmark::State& state, const TWorksheetShape& shape, std::int64_t size,
                     TShapeOperation operation);

    QFont editorFont;
    QTemporaryDir folder;     // the project files
    std::string writtenShape; // the shape and size of the one project file kept
    std::int64_t writtenSize = 0;
    QString writtenPath;
    QSize windowEditorSize;   // the window's editor's, as the benchmarks found it
    TShapeFigures figures;
};
