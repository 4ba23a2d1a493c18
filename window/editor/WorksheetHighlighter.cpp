#include "window/editor/WorksheetHighlighter.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

#include "window/editor/PaletteShade.h"

namespace {

// A block's user state: -1 while nothing is known of it (a new block), else
// its own text's TBraceEffect in the low bits and, valid only below the
// watermark, whether a comment is open at its end.
constexpr int UnknownState = -1;
constexpr int EffectBits = 0x3;
constexpr int OpenAtEnd = 0x4;

int StateOf(TBraceEffect effect, bool openAtEnd)
{
    return static_cast<int>(effect) | (openAtEnd ? OpenAtEnd : 0);
}

// What the block's own text does to the comment state, read once and kept.
TBraceEffect BraceEffectOfBlock(QTextBlock block)
{
    const int state = block.userState();
    if (state != UnknownState)
        return static_cast<TBraceEffect>(state & EffectBits);
    const TBraceEffect effect = BraceEffectOf(block.text());
    block.setUserState(StateOf(effect, false));
    return effect;
}

// How far beyond the part in view a line carries its colours, so that a
// little scrolling needs no new formats: as far as that part reaches, a
// page up or down, and at least this far. A longer line is not coloured
// beyond; each format range costs its line's every layout a piece to shape.
constexpr int ColouredMargin = 512;

// What a line's formats were made from and the part of it they cover.
// While its text, the comment state at its start and the formats hold, and
// the part in view lies inside, the line is not read again. (A block's
// revision does not tell its text: a redo brings a text back under the
// revision of the text before it.)
struct TColouredPart : QTextBlockUserData {
    bool textKept = true; // no edit has touched the line since
    bool inComment = false;
    int formats = -1;     // the highlighter's choice of formats they were made with
    int state = 0;        // the block's user state they gave it
    int from = 0;         // the part, in the line
    int to = 0;
};

TColouredPart* ColouredPartOf(const QTextBlock& block)
{
    return static_cast<TColouredPart*>(block.userData());
}

// How far back the view's first line looks for a brace before it waits for
// the idle-time chunks instead: a few milliseconds of reading.
constexpr int SearchLimit = 4096;
// One idle-time chunk's share of the user-interface thread.
constexpr qint64 ChunkNanoseconds = 4'000'000;
constexpr int BlocksBetweenClockReadings = 256;

// The colours of one palette, by TWorksheetTokenKind; names take the
// palette's text colour. Each stands out against its base by a contrast
// ratio of at least 4.5.
struct TScheme {
    QColor number, function, operation, semicolon, comment, unknown, unknownBackground;
};
const TScheme LightScheme = {QColor(0x0B, 0x4F, 0xC4), QColor(0x7A, 0x2E, 0x9E), QColor(0x9A, 0x4A, 0x00),
                             QColor(0xB0, 0x1A, 0x5A), QColor(0x5F, 0x66, 0x6D), QColor(0xC0, 0x00, 0x00),
                             QColor(0xFF, 0xE4, 0xE4)};
const TScheme DarkScheme = {QColor(0x79, 0xC0, 0xFF), QColor(0xD2, 0xA8, 0xFF), QColor(0xFF, 0xA6, 0x57),
                            QColor(0xFF, 0x85, 0xB3), QColor(0x9A, 0xA3, 0xAD), QColor(0xFF, 0x6B, 0x6B),
                            QColor(0x4A, 0x1E, 0x1E)};

// Whether the italic face of `font` keeps every character's advance, so that
// comments can be italic without moving the text after them.
bool ItalicKeepsWidths(const QFont& font)
{
    QFont italic = font;
    italic.setItalic(true);
    const QString sample = QStringLiteral("{ 0,5e-3 xyz_ABC ЖЩя ;+-*/^=() }#.");
    return QFontMetricsF(italic).horizontalAdvance(sample) == QFontMetricsF(font).horizontalAdvance(sample);
}

} // namespace

TWorksheetHighlighter::TWorksheetHighlighter(QPlainTextEdit* editor)
    : QObject(editor), editor(editor), document(editor->document()),
      lineCount(document->blockCount())
{
    chooseFormats();
    connect(document, &QTextDocument::contentsChange, this, &TWorksheetHighlighter::noteChange);
    // The layout has taken the change in: the view can be read and coloured.
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        changing = false;
        colourView();
    });
    // Scrolling, resizing and new layout all ask for a repaint first.
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] {
        if (!changing)
            colourView();
    });
    idle.setInterval(0);
    idle.callOnTimeout(this, &TWorksheetHighlighter::completeStates);
    idle.start();
}

QTextCharFormat TWorksheetHighlighter::format(TWorksheetTokenKind kind) const
{
    return formats[static_cast<std::size_t>(kind)];
}

bool TWorksheetHighlighter::settled() const
{
    return knownStates >= document->blockCount() && !viewWaiting;
}

void TWorksheetHighlighter::restyle()
{
    chooseFormats();
    colourView();
}

// Colours by the lightness of the editor's base, as the error marks' red.
void TWorksheetHighlighter::chooseFormats()
{
    const QPalette palette = editor->palette();
    const TScheme& scheme = HasDarkBase(palette) ? DarkScheme : LightScheme;
    const auto coloured = [](const QColor& colour) {
        QTextCharFormat format;
        format.setForeground(colour);
        return format;
    };
    using Kind = TWorksheetTokenKind;
    formats[static_cast<std::size_t>(Kind::Number)] = coloured(scheme.number);
    formats[static_cast<std::size_t>(Kind::Name)] = coloured(palette.color(QPalette::Text));
    formats[static_cast<std::size_t>(Kind::Function)] = coloured(scheme.function);
    formats[static_cast<std::size_t>(Kind::Operator)] = coloured(scheme.operation);
    formats[static_cast<std::size_t>(Kind::Semicolon)] = coloured(scheme.semicolon);
    QTextCharFormat comment = coloured(scheme.comment);
    if (ItalicKeepsWidths(editor->font()))
        comment.setFontItalic(true);
    formats[static_cast<std::size_t>(Kind::Comment)] = comment;
    QTextCharFormat unknown = coloured(scheme.unknown);
    unknown.setBackground(scheme.unknownBackground);
    formats[static_cast<std::size_t>(Kind::Unknown)] = unknown;
    ++formatsChosen;
}

// The changed lines' own brace effects are read again when next needed, and
// the lines from the first changed one on lose their known comment state,
// unless the change stayed inside one line and left its brace effect as it
// was (typing inside a line, the common case): that line is coloured anew
// at once. A new text at the top of the view is coloured before it is laid out.
void TWorksheetHighlighter::noteChange(int from, int removed, int added)
{
    changing = true;
    QTextBlock first = document->findBlock(from);
    if (!first.isValid())
        return;
    QTextBlock last = document->findBlock(from + added);
    const QTextBlock lastTouched = last.isValid() ? last : document->lastBlock();
    for (QTextBlock touched = first; touched.isValid(); touched = touched.next()) {
        if (TColouredPart* part = ColouredPartOf(touched))
            part->textKept = false;
        if (touched == lastTouched)
            break;
    }
    const int oldState = first.userState();
    const TBraceEffect effect = BraceEffectOf(first.text());
    const bool sameLines = first == last && document->blockCount() == lineCount;
    lineCount = document->blockCount();
    if (sameLines && oldState != UnknownState && (oldState & EffectBits) == static_cast<int>(effect)) {
        recolourEdited(first, from - first.position(), added - removed);
        return;
    }
    first.setUserState(StateOf(effect, false));
    // The blocks inside a change are new; the one it ends in may hold text it had before.
    if (last.isValid() && last != first)
        last.setUserState(UnknownState);
    knownStates = std::min(knownStates, first.blockNumber());
    if (from == 0 && editor->verticalScrollBar()->value() == 0)
        colourNewTop(lastTouched);
    idle.start();
}

// A new text at the top of the view, as a worksheet just opened: its lines
// that will be in view take their colours before the layout lays them out,
// which it would otherwise do again, for the colours, when the view is first
// coloured; a long line costs a layout its length. What will be in view is
// reckoned from the viewport's size in characters of the editor's font: a
// wrong guess only costs a line that second layout.
void TWorksheetHighlighter::colourNewTop(const QTextBlock& lastNew)
{
    const QFontMetricsF metrics(editor->font());
    const int columns = std::max(1, static_cast<int>(editor->viewport()->width() / metrics.averageCharWidth()));
    int rows = static_cast<int>(editor->viewport()->height() / metrics.lineSpacing()) + 1;
    bool inComment = false;
    int number = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid() && rows > 0; block = block.next()) {
        const int length = block.length() - 1;
        colourBlock(block, inComment, 0, std::min(length, rows * columns));
        inComment = (block.userState() & OpenAtEnd) != 0;
        rows -= 1 + length / columns;
        ++number;
        if (block == lastNew)
            break;
    }
    knownStates = std::max(knownStates, number);
}

// Colours every line in view from the comment state at the first one's start.
void TWorksheetHighlighter::colourView()
{
    if (colouring)
        return;
    QScopedValueRollback<bool> guard(colouring, true);
    const QRect view = editor->viewport()->rect();
    const int viewFrom = editor->cursorForPosition(view.topLeft()).position();
    const int viewTo = editor->cursorForPosition(view.bottomRight()).position() + 1;
    QTextBlock block = document->findBlock(viewFrom);
    const QTextBlock last = document->findBlock(viewTo - 1);
    if (!block.isValid())
        return;
    int number = block.blockNumber();
    const std::optional<bool> openBefore = commentOpenBefore(block, number);
    viewWaiting = !openBefore;
    if (viewWaiting) {
        idle.start();
        return;
    }
    const bool raisesWatermark = number <= knownStates;
    bool inComment = *openBefore;
    // The layout takes the recoloured lines in at once: line by line, each
    // would ask for a repaint of its own rectangle, found from the view's top.
    int dirtyFrom = -1;
    int dirtyTo = -1;
    for (;;) {
        if (colourBlock(block, inComment, viewFrom - block.position(), viewTo - block.position())) {
            dirtyFrom = dirtyFrom < 0 ? block.position() : dirtyFrom;
            dirtyTo = block.position() + block.length();
        }
        inComment = (block.userState() & OpenAtEnd) != 0;
        if (block == last || !block.next().isValid())
            break;
        block = block.next();
        ++number;
    }
    if (dirtyFrom >= 0)
        document->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
    if (raisesWatermark)
        knownStates = std::max(knownStates, number + 1);
}

// Colours `block`, whose part from `viewFrom` to `viewTo` (counted in the
// line, reaching past it at will) is in view, from the comment state at its
// start; answers whether its formats changed. A line whose colours already
// cover that part, made from its text as it stands, is left as it is.
bool TWorksheetHighlighter::colourBlock(QTextBlock block, bool inComment, int viewFrom, int viewTo)
{
    const int length = block.length() - 1;
    viewFrom = std::clamp(viewFrom, 0, length);
    viewTo = std::clamp(viewTo, viewFrom, length);
    const TColouredPart* part = ColouredPartOf(block);
    if (part && part->textKept && part->inComment == inComment && part->formats == formatsChosen
        && part->from <= viewFrom && part->to >= viewTo && block.layout()->preeditAreaText().isEmpty()) {
        block.setUserState(part->state); // the same as reading it again; an edit above may have put another
        return false;
    }
    const int margin = std::max(ColouredMargin, viewTo - viewFrom);
    return giveColours(block, inComment, viewFrom - margin, viewTo + margin);
}

// Typing inside a coloured line: the line takes its new colours before the
// layout takes the change in, so that it is laid out once, not once for the
// edit and again for the colours. `at` is where the edit began in the line,
// `grown` how many characters it added.
void TWorksheetHighlighter::recolourEdited(QTextBlock block, int at, int grown)
{
    const TColouredPart* part = ColouredPartOf(block);
    if (!part)
        return; // never coloured: the view colours it when it comes into view
    const int from = part->from > at ? part->from + grown : part->from;
    const int to = part->to >= at ? part->to + grown : part->to;
    giveColours(block, part->inComment, std::min(from, at), std::max(to, at + std::max(grown, 0)));
}

// Gives the tokens of `block` that reach into its part from `from` to `to`
// their formats, neighbours of one kind as one range, when the layout has
// others; keeps an input method's pre-edit text and its formats, and the
// block's state from the comment state at its start. Answers whether its
// formats changed.
bool TWorksheetHighlighter::giveColours(QTextBlock block, bool inComment, int from, int to)
{
    const QString text = block.text();
    from = std::clamp(from, 0, static_cast<int>(text.size()));
    to = std::clamp(to, from, static_cast<int>(text.size()));
    tokens.clear();
    const bool openAtEnd = ScanWorksheetLine(text, inComment, tokens);
    block.setUserState(StateOf(BraceEffectOf(text), openAtEnd));
    auto* part = ColouredPartOf(block);
    if (!part) {
        part = new TColouredPart;
        block.setUserData(part);
    }
    part->textKept = true;
    part->state = block.userState();
    part->inComment = inComment;
    part->formats = formatsChosen;
    part->from = from;
    part->to = to;

    QTextLayout* layout = block.layout();
    const int preeditStart = layout->preeditAreaPosition();
    const int preeditLength = static_cast<int>(layout->preeditAreaText().size());
    QList<QTextLayout::FormatRange> ranges;
    if (preeditLength > 0) {
        ranges = layout->formats();
        ranges.removeIf([&](const QTextLayout::FormatRange& range) {
            return range.start < preeditStart || range.start + range.length > preeditStart + preeditLength;
        });
    }
    // The tokens of the part, touching neighbours of one kind joined, in place.
    auto run = tokens.begin();
    for (auto token = std::partition_point(tokens.begin(), tokens.end(),
                                           [from](const TWorksheetToken& token) { return token.start + token.length <= from; });
         token != tokens.end() && token->start < to; ++token) {
        if (run != tokens.begin() && run[-1].kind == token->kind && run[-1].start + run[-1].length == token->start)
            run[-1].length += token->length;
        else
            *run++ = *token;
    }
    tokens.erase(run, tokens.end());
    ranges.reserve(ranges.size() + static_cast<qsizetype>(tokens.size()));
    for (const TWorksheetToken& token : tokens) {
        QTextLayout::FormatRange range{token.start, token.length, formats[static_cast<std::size_t>(token.kind)]};
        // The layout's text holds the pre-edit text at preeditStart.
        if (preeditLength > 0 && range.start >= preeditStart)
            range.start += preeditLength;
        else if (preeditLength > 0 && range.start + range.length > preeditStart)
            range.length += preeditLength;
        ranges.append(range);
    }
    if (layout->formats() == ranges)
        return false;
    layout->setFormats(ranges);
    return true;
}

// Whether a comment is open at the start of `block` (numbered `number`): the
// known state at the end of a line above the watermark, or the effect of the
// nearest line above with a brace; nothing when neither is near enough.
std::optional<bool> TWorksheetHighlighter::commentOpenBefore(const QTextBlock& block, int number)
{
    QTextBlock above = block.previous();
    for (int steps = 0; above.isValid(); above = above.previous(), ++steps) {
        if (number - 1 - steps < knownStates)
            return (above.userState() & OpenAtEnd) != 0;
        if (steps == SearchLimit)
            return std::nullopt;
        const TBraceEffect effect = BraceEffectOfBlock(above);
        if (effect != TBraceEffect::PassesOn)
            return effect == TBraceEffect::Opens;
    }
    return false;
}

std::optional<TWorksheetToken> TWorksheetHighlighter::tokenAt(int position)
{
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const std::optional<bool> known = commentOpenBefore(block, block.blockNumber());
    return known ? TokenAt(*document, position, *known) : TokenAt(*document, position);
}

// One idle-time chunk: the comment state at the end of the lines from the
// watermark on, for a few milliseconds. A view that waited for it is
// coloured as soon as its first line is reached.
void TWorksheetHighlighter::completeStates()
{
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = document->findBlockByNumber(knownStates);
    bool open = block.previous().isValid() && (block.previous().userState() & OpenAtEnd);
    while (block.isValid() && clock.nsecsElapsed() < ChunkNanoseconds) {
        for (int step = 0; step < BlocksBetweenClockReadings && block.isValid(); ++step) {
            const TBraceEffect effect = BraceEffectOfBlock(block);
            if (effect != TBraceEffect::PassesOn)
                open = effect == TBraceEffect::Opens;
            block.setUserState(StateOf(effect, open));
            ++knownStates;
            block = block.next();
        }
    }
    if (!block.isValid())
        idle.stop();
    if (viewWaiting)
        colourView();
}
