// Reads a document's whole text (as QTextDocument::toRawText gives it) a
// slice at a time, between the window's other events, so that reading a huge
// worksheet never holds up typing.
#pragma once

#include <QObject>
#include <QString>
#include <QTextBlock>

#include <functional>

class QTextDocument;
class QTimer;

class TEditorTextReader : public QObject {
    Q_OBJECT
public:
    explicit TEditorTextReader(const QTextDocument& document, QObject* parent = nullptr);

    // Starts reading afresh; `done` gets the text once all is read. Whoever
    // changes the document meanwhile abandons the reading, or has it follow.
    void read(std::function<void(QString)> done);
    void abandon();
    // The document changed: `removed` characters at `position` gave way to
    // `added` (QTextDocument::contentsChange). A change within the part
    // already read is made to it as well; one that reaches past it sends the
    // reading back to the start of its block. Either way the reading ends
    // with the text as it is then, and steady typing does not hold it back.
    void follow(int position, int removed, int added);
    bool reading() const { return next.isValid(); }

private:
    void readSlice();

    const QTextDocument& document;
    QTimer* nextSlice;
    QTextBlock next; // the first block not yet read; invalid when not reading
    QString text;    // the blocks before `next`, joined as in the raw text
    std::function<void(QString)> done;
};
