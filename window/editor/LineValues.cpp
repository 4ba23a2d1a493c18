#include "window/editor/LineValues.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

#include "engine/LemmPars.h"
#include "engine/RunReport.h"
#include "window/EngineStrings.h"

namespace {

constexpr std::int32_t NoValue = -1;
const QString ValueSeparator = QStringLiteral(" · ");

// A line in view that has values: what it shows and where its text ends.
struct TShownLine {
    QStringList items;
    QRect end; // the caret's place after the line's last character
};

// `items` joined, where that fits in `width`; else as many of them as fit
// whole before an ellipsis, or the ellipsis alone; empty when not even that
// fits.
QString FittingItems(const QStringList& items, const QFontMetrics& metrics, int width)
{
    const QString all = items.join(ValueSeparator);
    if (metrics.horizontalAdvance(all) <= width)
        return all;
    const QString ellipsis(QChar(0x2026));
    QString kept;
    for (const QString& item : items) {
        const QString longer = kept.isEmpty() ? item : kept + ValueSeparator + item;
        if (metrics.horizontalAdvance(longer + ValueSeparator + ellipsis) > width)
            break;
        kept = longer;
    }
    const QString cut = kept.isEmpty() ? ellipsis : kept + ValueSeparator + ellipsis;
    return metrics.horizontalAdvance(cut) <= width ? cut : QString();
}

} // namespace

TLineValues::TLineValues(QPlainTextEdit* editor) : TViewportOverlay(editor)
{
    setObjectName(QStringLiteral("lineValues"));
    connect(editor->document(), &QTextDocument::contentsChange, this, &TLineValues::noteChange);
}

void TLineValues::setValues(std::shared_ptr<const TAssignedValues> values, std::shared_ptr<const TResultRows> names,
                            TResultRows builtInNames)
{
    assigned = std::move(values);
    rows = std::move(names);
    builtIns = std::move(builtInNames);
    firstOfLine.assign(static_cast<std::size_t>(editor->document()->blockCount()), NoValue);
    const std::vector<TAssignedValue>& all = assigned->values;
    for (std::size_t k = all.size(); k-- > 0;)
        if (static_cast<std::size_t>(all[k].line) < firstOfLine.size())
            firstOfLine[static_cast<std::size_t>(all[k].line)] = static_cast<std::int32_t>(k);
    update();
}

void TLineValues::clear()
{
    if (!assigned)
        return;
    assigned.reset();
    rows.reset();
    builtIns.clear();
    firstOfLine = {};
    update();
}

// The lines the change touched lose their values; the lines after them move
// with the lines it added or removed.
void TLineValues::noteChange(int position, int, int added)
{
    if (!assigned)
        return;
    const QTextDocument& document = *editor->document();
    const int lineCount = document.blockCount();
    const int firstLine = document.findBlock(position).blockNumber();
    QTextBlock lastBlock = document.findBlock(position + added);
    const int lastLine = lastBlock.isValid() ? lastBlock.blockNumber() : lineCount - 1;
    if (firstLine < 0)
        return clear();
    const auto first = firstOfLine.begin() + std::min<std::ptrdiff_t>(firstLine, std::ssize(firstOfLine));
    const std::ptrdiff_t oldLastLine = lastLine - (lineCount - std::ssize(firstOfLine));
    const auto oldEnd = firstOfLine.begin() + std::clamp<std::ptrdiff_t>(oldLastLine + 1, first - firstOfLine.begin(), std::ssize(firstOfLine));
    const bool lost = std::any_of(first, oldEnd, [](std::int32_t value) { return value != NoValue; });
    const auto replacing = static_cast<std::size_t>(oldEnd - first);
    const auto touched = static_cast<std::size_t>(lastLine - firstLine + 1);
    if (replacing == touched) {
        std::fill(first, oldEnd, NoValue);
    } else {
        const auto at = firstOfLine.erase(first, oldEnd);
        firstOfLine.insert(at, touched, NoValue);
    }
    if (lost)
        update(); // the column the values stand in may move
}

QString TLineValues::nameOf(std::int32_t var) const
{
    const auto index = static_cast<std::size_t>(var);
    const TResultRows& names = index < LemmPars::FirstListedVar ? builtIns : *rows;
    const std::size_t row = index < LemmPars::FirstListedVar ? index : index - LemmPars::FirstListedVar;
    return row < names.size() ? FromEngineText(names[row].name) : QString();
}

QString TLineValues::textOf(int line) const
{
    return itemsOf(line).join(ValueSeparator);
}

QStringList TLineValues::itemsOf(int line, qsizetype characters) const
{
    if (!assigned || line < 0 || static_cast<std::size_t>(line) >= firstOfLine.size()
        || firstOfLine[static_cast<std::size_t>(line)] == NoValue)
        return {};
    const std::vector<TAssignedValue>& all = assigned->values;
    auto k = static_cast<std::size_t>(firstOfLine[static_cast<std::size_t>(line)]);
    const std::int32_t runLine = all[k].line;
    const bool alone = (k + 1 == all.size() || all[k + 1].line != runLine) && !all[k].startsEarlier;
    QStringList items;
    qsizetype length = 0;
    for (; k < all.size() && all[k].line == runLine && length <= characters; ++k) {
        char digits[LemmPars::NumberTextCapacity];
        const char* const end = LemmPars::NumberToChars(all[k].value, digits, assigned->decimalSeparator);
        const QString value = FromEngineText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        items.append(alone ? value : nameOf(all[k].var) + QStringLiteral(" = ") + value);
        length += items.back().size() + ValueSeparator.size();
    }
    return items;
}

// The values stand in one column just right of the longest line in view
// that has any; those of a line that do not fit there follow its text. A
// value is never cut: those that find no room where the view ends give way
// to an ellipsis.
void TLineValues::paintEvent(QPaintEvent*)
{
    if (!assigned)
        return;
    const QRect view = rect();
    const QTextDocument& document = *editor->document();
    const int first = editor->cursorForPosition(view.topLeft()).position();
    const int last = editor->cursorForPosition(view.bottomRight()).position();
    // A line of thousands of assignments shows only what the view has room for.
    const qsizetype room = view.width() / std::max(1, editor->fontMetrics().averageCharWidth() / 2);
    std::vector<TShownLine> shown;
    for (QTextBlock block = document.findBlock(first); block.isValid() && block.position() <= last; block = block.next()) {
        QStringList items = itemsOf(block.blockNumber(), room);
        if (items.isEmpty())
            continue;
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        shown.push_back({std::move(items), editor->cursorRect(end)});
    }
    if (shown.empty())
        return;
    const QFontMetrics metrics(editor->font());
    const int gap = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    const int right = view.width() - static_cast<int>(document.documentMargin());
    int column = 0;
    for (const TShownLine& line : shown)
        column = std::max(column, line.end.left() + gap);
    QPainter painter(this);
    painter.setFont(editor->font());
    painter.setPen(editor->palette().color(QPalette::PlaceholderText));
    for (const TShownLine& line : shown) {
        const int afterText = line.end.left() + gap;
        const bool fitInColumn = metrics.horizontalAdvance(line.items.join(ValueSeparator)) <= right - column;
        const int left = fitInColumn ? column : afterText;
        const QString text = FittingItems(line.items, metrics, right - left);
        if (!text.isEmpty())
            painter.drawText(QRect(left, line.end.top(), right - left, line.end.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
