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

    // Starts reading afresh; `done` gets the text once all is read. The
    // document must not change meanwhile: whoever changes it abandons the reading.
    void read(std::function<void(QString)> done);
    void abandon();
    bool reading() const { return next.isValid(); }

private:
    void readSlice();

    const QTextDocument& document;
    QTimer* nextSlice;
    QTextBlock next; // the first block not yet read; invalid when not reading
    QString text;
    std::function<void(QString)> done;
};
