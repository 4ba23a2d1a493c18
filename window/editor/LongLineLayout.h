// The worksheet editor's layout of lines: Qt's plain text layout, made to
// cost a long line what its length does.
//
// A line holding a long run of characters with no break opportunity among
// them is laid out breaking anywhere. Breaking at word boundaries, Qt reads
// each row of such a line on to the run's end before it falls back to
// breaking anywhere, so that a line of forty thousand '#' cost as many
// readings of the rest of the line as it has rows; breaking anywhere gives
// the same rows at once.
//
// A long line keeps its shaped text between uses. Qt's plain text layout
// lets it go after laying a line out, and every later measure of a caret's
// place or paint of the line itemizes and reads the whole line again.
#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextBlock>

class QPlainTextEdit;

class TLongLineLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    // Gives `editor` a new empty document laid out by this layout, left to right.
    static void install(QPlainTextEdit& editor);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    explicit TLongLineLayout(QTextDocument* document);
    template <typename Layout>
    void layOutLongLine(const QTextBlock& block, Layout layOut) const;

    QTextBlock edited;                   // the block an edit changed within itself, while Qt takes the edit in
    mutable bool swappingOption = false; // the document's text option is being swapped, which relays it all out
};
