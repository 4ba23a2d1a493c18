#include "window/run/EditorTextReader.h"

#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// Long enough to read many blocks, short enough that a keystroke waiting
// behind it is echoed without a noticeable delay.
constexpr qint64 SliceNanoseconds = 4'000'000;

} // namespace

TEditorTextReader::TEditorTextReader(const QTextDocument& document, QObject* parent)
    : QObject(parent), document(document), nextSlice(new QTimer(this))
{
    nextSlice->setSingleShot(true);
    nextSlice->setInterval(0);
    connect(nextSlice, &QTimer::timeout, this, &TEditorTextReader::readSlice);
}

void TEditorTextReader::read(std::function<void(QString)> whenDone)
{
    done = std::move(whenDone);
    text.clear();
    text.reserve(document.characterCount());
    next = document.firstBlock();
    readSlice();
}

void TEditorTextReader::abandon()
{
    nextSlice->stop();
    next = {};
    text.clear();
    text.squeeze();
    done = nullptr;
}

void TEditorTextReader::follow(int position, int removed, int added)
{
    if (!reading())
        return;
    // `next` may be a block the change removed; its position was the read
    // text's length and a separator, and nothing before `position` moved.
    const int nextPosition = next == document.firstBlock() && text.isEmpty() ? 0 : int(text.size()) + 1;
    if (position + removed < nextPosition) {
        // Before the separator of the block to read next, which stays as it is.
        QTextCursor changed(document.findBlock(position));
        changed.setPosition(position);
        changed.setPosition(position + added, QTextCursor::KeepAnchor);
        text.replace(position, removed, changed.selectedText());
        return;
    }
    next = document.findBlock(std::min(position, nextPosition));
    text.truncate(std::max(next.position() - 1, 0));
}

// Blocks joined by the paragraph separator, as in the document's raw text.
void TEditorTextReader::readSlice()
{
    QElapsedTimer slice;
    slice.start();
    for (int count = 1; next.isValid(); ++count) {
        if (!text.isEmpty() || next != document.firstBlock())
            text += QChar::ParagraphSeparator;
        text += next.text();
        next = next.next();
        // The clock is read once every 256 blocks.
        if (next.isValid() && count % 256 == 0 && slice.nsecsElapsed() > SliceNanoseconds) {
            nextSlice->start();
            return;
        }
    }
    const auto whenDone = std::exchange(done, nullptr);
    QString whole = std::exchange(text, {});
    whenDone(std::move(whole));
}
