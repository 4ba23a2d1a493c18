// The values a successful run assigned, drawn by the worksheet editor at the
// ends of the lines where their statements end, in a muted colour of its
// palette: a line whose one assignment starts on it shows the value alone,
// any other line each NAME = value, in the order run. They are no part of
// the text: nothing selects, copies, saves or reaches them, and they never
// move it. A line whose text changes loses its values; the others keep
// theirs as lines come and go around them. Only the lines in view are drawn.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "window/editor/ViewportOverlay.h"
#include "window/run/EngineRun.h"

class TLineValues : public TViewportOverlay {
    Q_OBJECT
public:
    // Covers `editor`'s viewport, in front of its text, and follows its
    // place, size and edits; a child of `editor`.
    explicit TLineValues(QPlainTextEdit* editor);

    // The values of `assigned`, placed by the lines of the editor's text as
    // it is now (the text the run read), named as `rows` (the Vars entries
    // from 2 on) and `builtIns` (PI and E) name them.
    void setValues(std::shared_ptr<const TAssignedValues> assigned, std::shared_ptr<const TResultRows> rows,
                   TResultRows builtIns);
    void clear();
    bool empty() const { return !assigned; }
    // What line `line` (0-based) shows: empty when it has no values.
    QString textOf(int line) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void noteChange(int position, int removed, int added);
    QString nameOf(std::int32_t var) const;
    // What line `line` shows, one item an assignment; those after the first
    // `characters` characters are left out.
    QStringList itemsOf(int line, qsizetype characters = std::numeric_limits<qsizetype>::max()) const;

    std::shared_ptr<const TAssignedValues> assigned;
    std::shared_ptr<const TResultRows> rows;
    TResultRows builtIns;
    std::vector<std::int32_t> firstOfLine; // by line: the first of its values in assigned, or -1
};
