// Colours the worksheet editor's tokens as the engine's scanner reads them
// (WorksheetTokens.h): numbers, names, function names, operators, ';',
// comments and unrecognised characters, in colours drawn from the editor's
// palette.
//
// Only the lines in view are coloured, just before they are painted, so a
// worksheet of a million lines opens as fast as a plain one and an edit that
// opens or closes a comment recolours the lines in view at once and the
// others as they come into view. QSyntaxHighlighter cannot do this: it
// colours every line of a new text at once, and every line whose comment
// state an edit changed, before the editor can paint again. Of a long line
// only the part in view is coloured, with a margin around it, and touching
// tokens of one kind share one format range: the layout cuts a line at each
// range and sets each piece's font at every layout of the line. A line
// typed in takes its new colours before the layout takes the edit in, and
// so is laid out once a keystroke; so do the lines a new text shows at the
// top of the view, laid out once when it opens.
//
// The comment state at each line's start comes from the blocks' user
// states: each holds what its own text does to the comment state (the last
// brace's effect) and, for the lines above a watermark, whether a comment is
// open at its end. Idle-time chunks raise the watermark to the last line.
#pragma once

#include <QObject>
#include <QTextCharFormat>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

#include "window/editor/WorksheetTokens.h"

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

class TWorksheetHighlighter : public QObject {
    Q_OBJECT

public:
    // Colours `editor`'s document in view of `editor`, following its
    // scrolling, edits and size; a child of `editor`, which has it colour
    // the view before each paint and restyle on a new palette or font.
    explicit TWorksheetHighlighter(QPlainTextEdit* editor);

    // Colours every line in view.
    void colourView();
    // Takes the editor's new palette or font: the view is recoloured now,
    // and lines out of view when they come into it.
    void restyle();

    // The format tokens of `kind` get under the editor's palette and font now.
    QTextCharFormat format(TWorksheetTokenKind kind) const;
    // Whether every line's comment state is known and the view is coloured.
    bool settled() const;
    // The token under cursor position `position`, from the comment states
    // known here; read back through the text only when none is near.
    std::optional<TWorksheetToken> tokenAt(int position);

private:
    void chooseFormats();
    void noteChange(int from, int removed, int added);
    void colourNewTop(const QTextBlock& lastNew);
    bool colourBlock(QTextBlock block, bool inComment, int viewFrom, int viewTo);
    void recolourEdited(QTextBlock block, int at, int grown);
    bool giveColours(QTextBlock block, bool inComment, int from, int to);
    std::optional<bool> commentOpenBefore(const QTextBlock& block, int number);
    void completeStates();

    QPlainTextEdit* editor;
    QTextDocument* document;
    std::array<QTextCharFormat, 7> formats;  // by TWorksheetTokenKind
    int formatsChosen = 0;     // counts the choices of formats: lines coloured under an older one are coloured again
    int knownStates = 0;       // the lines numbered below it know whether a comment is open at their end
    int lineCount = 0;         // the document's block count at the last change
    bool changing = false;     // between a change of the text and the layout's taking it in
    bool colouring = false;    // colourView is running: the repaints it asks for need no second pass
    bool viewWaiting = false;  // the view's first line's comment state was not known yet
    QTimer idle;               // runs completeStates while lines are below the watermark
    std::vector<TWorksheetToken> tokens; // one line's tokens, kept to save allocations
};
