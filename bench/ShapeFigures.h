// The mean times of the shape matrix's benchmarks, and the table that sets
// them against each other: ten times the text against the text, and the
// window's editor against a bare one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

// ORDER TShapeOperation
enum class TShapeOperation { Open, KeyMiddle, KeyTop, Run, LiveCycle, ScrollEnd };
// ORDER TShapeOperation
inline constexpr const char* ShapeOperationNames[] = {"open", "key_middle", "key_top", "f9", "live_cycle", "scroll_end"};

enum class TEditorKind { Window, Bare };

class TShapeFigures {
public:
    void record(const std::string& shape, std::int64_t size, TShapeOperation operation, TEditorKind editor,
                double meanMs);
    // The case was left out, being too slow at the small size to run at the large one.
    void recordLeftOut(const std::string& shape, std::int64_t size, TShapeOperation operation, TEditorKind editor);
    // The mean recorded for the case, if it ran.
    const double* find(const std::string& shape, std::int64_t size, TShapeOperation operation,
                       TEditorKind editor) const;
    bool empty() const { return meansMs.empty(); }
    // One markdown row for every shape, size and operation measured, shapes in
    // the order of WorksheetShapes(); a ratio that misses its goal is marked.
    void printTable(std::ostream& out) const;

private:
    using TKey = std::tuple<std::string, std::int64_t, TShapeOperation, TEditorKind>;
    std::map<TKey, std::optional<double>> meansMs; // nothing: left out
};
