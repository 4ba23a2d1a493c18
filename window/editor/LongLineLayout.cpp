#include "window/editor/LongLineLayout.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace {

// A line this long, or a run this long inside one, takes a few dozen rows
// of the widest editor; shorter ones cost their rows little.
constexpr qsizetype LongLine = 1024;

// Whether `text` holds more than LongLine characters with no line break
// opportunity among them.
bool HasLongRun(const QString& text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - previous > LongLine)
            return true;
        previous = at;
    }
    return false;
}

} // namespace

TLongLineLayout::TLongLineLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

// As QPlainTextEdit makes its own document, which the editor measures on its
// viewport. The worksheet reads left to right (its code page has no
// right-to-left letters): left to find, the direction of a line is read
// from its text at every measure of a caret's place, the whole line when
// it has only neutral characters such as '#'.
void TLongLineLayout::install(QPlainTextEdit& editor)
{
    auto* document = new QTextDocument(&editor);
    document->setDocumentLayout(new TLongLineLayout(document));
    document->documentLayout()->setPaintDevice(editor.viewport());
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
    editor.setDocument(document);
}

// Runs `layOut`, which lays `block` out, as a long line is laid out. Qt's
// layout reads the document's text option as it lays a block out: the option
// is swapped around it, and the relayout of the whole document that each
// swap asks for is left out.
template <typename Layout>
void TLongLineLayout::layOutLongLine(const QTextBlock& block, Layout layOut) const
{
    if (block.length() - 1 <= LongLine) {
        layOut();
        return;
    }
    block.layout()->setCacheEnabled(true);
    if (!HasLongRun(block.text())) {
        layOut();
        return;
    }
    QTextDocument& document = *this->document();
    const auto setOption = [&](const QTextOption& option) {
        swappingOption = true;
        document.setDefaultTextOption(option);
        swappingOption = false;
    };
    const QTextOption option = document.defaultTextOption();
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    setOption(anywhere);
    layOut();
    setOption(option);
}

// A block not laid out yet is laid out here when first measured, but for
// the block Qt is taking an edit in: Qt measures it only to compare its
// height before with its height after, lays it out next, and a text replaced
// whole or given new formats has no layout to measure.
QRectF TLongLineLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || block.layout()->lineCount() > 0)
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    if (block == edited)
        return {};
    QRectF bounds;
    layOutLongLine(block, [&] { bounds = QPlainTextDocumentLayout::blockBoundingRect(block); });
    return bounds;
}

// Qt lays out at once a block that an edit changed within itself; any
// other change leaves its blocks to be laid out when measured.
void TLongLineLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (swappingOption)
        return;
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    const auto layOut = [&] { QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded); };
    if (first == last && first.isValid()) {
        edited = first;
        layOutLongLine(first, layOut);
        edited = {};
    } else {
        layOut();
    }
}
