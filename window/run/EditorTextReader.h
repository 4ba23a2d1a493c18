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
    // changes the document meanwhile abandons the reading, or rewinds it.
    void read(std::function<void(QString)> done);
    void abandon();
    // The document changed from `position` on: the reading goes back to the
    // start of that position's block, so that it ends with the text as it
    // is then. What lies before it is not read again.
    void rewind(int position);
    bool reading() const { return next.isValid(); }

private:
    void readSlice();

    const QTextDocument& document;
    QTimer* nextSlice;
    QTextBlock next; // the first block not yet read; invalid when not reading
    QString text;    // the blocks before `next`, joined as in the raw text
    std::function<void(QString)> done;
};
