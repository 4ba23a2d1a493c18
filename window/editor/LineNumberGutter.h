// The line numbers at the worksheet editor's left, in the editor's font and
// as wide as the last line's number: each on the first row of its line, the
// caret's line's stressed. Only the lines in view are read, however long
// the text. A click puts the caret at the start of the line clicked.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QPlainTextEdit;

class TLineNumberGutter : public QWidget {
    Q_OBJECT
public:
    // One number as painted: the 1-based line, the place of the line's first
    // row in the gutter, and whether the caret stands on that line.
    struct TNumber {
        int line;
        int top;
        int height;
        bool current;
    };

    // A child of `editor` beside its viewport; `makeRoom` sets the editor's
    // left viewport margin to the gutter's width, which only the editor may.
    TLineNumberGutter(QPlainTextEdit* editor, std::function<void(int width)> makeRoom);

    // The numbers of the lines whose first row lies in `area` or above it
    // in the same line, from the top.
    std::vector<TNumber> numbersIn(const QRect& area) const;
    // Takes the width for a text of `lineCount` lines. A new width lays every
    // line out anew, and gives each its own layout: a text about to replace
    // the editor's is fitted for while the editor is empty.
    void fitLines(int lineCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitWidth();
    void place();
    void followView(const QRect& area, int scrolled);
    void followCaret();
    QFont stressedFont() const;

    QPlainTextEdit* editor;
    QWidget* viewport; // the editor's
    std::function<void(int)> makeRoom;
    int reserved = 0;   // the width of the room made at the editor's left
    int caretLine = -1; // the 0-based number of the caret's line
};
