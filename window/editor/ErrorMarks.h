// The error marks of a failed run: the characters each log line names, as
// cursor positions of the editor's text, and the underlines of those in a
// stretch of it.
#pragma once

#include <QList>
#include <QString>
#include <QTextEdit>

#include <vector>

#include "engine/LemmPars.h"

// Characters of the editor that a log line names, as cursor positions.
struct TErrorMark {
    int start;
    int end;
    int row; // the log line
};

class TErrorMarks {
public:
    // The marks of `spans` (one a log line, engine indexes; {0, 0} names
    // nothing) over `rawText` (QTextDocument::toRawText), which they count in.
    void show(const std::vector<LemmPars::TSpan>& spans, const QString& rawText);
    void clear();
    bool empty() const { return marks.empty(); }
    // Every mark, by start.
    const std::vector<TErrorMark>& all() const { return marks; }
    // The log lines whose marks hold the character at cursor position `position`.
    std::vector<int> rowsAt(int position) const;
    // Underlines of `format` under the marks that reach into the cursor
    // positions from `from` to `to`, touching and overlapping marks as one.
    QList<QTextEdit::ExtraSelection> underlines(QTextDocument& document, int from, int to,
                                                const QTextCharFormat& format) const;

private:
    std::size_t firstReaching(int position) const;

    std::vector<TErrorMark> marks; // by start
    std::vector<int> reach;        // reach[i]: the furthest end of marks 0 ... i
};
