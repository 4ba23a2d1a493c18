// Names in the editor: hovering a name shows its value from the last
// successful run and hovering a function what it computes; Ctrl+Space
// completes the name at the caret from the functions and the last run's
// names; a double-click selects a number whole.
#include "window/editor/WorksheetEditor.h"

#include <QMenu>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>

#include "window/editor/EngineText.h"
#include "window/editor/FunctionHelp.h"
#include "window/editor/WorksheetHighlighter.h"
#include "window/EngineStrings.h"

namespace {

// The ASCII letters of `name` upper-cased, as the engine folds them.
QString FoldedName(QString name)
{
    for (QChar& c : name)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return name;
}

// A name as the engine lists it: Windows-1251, its ASCII letters upper-cased.
std::string EngineName(const QString& name)
{
    return EngineText(FoldedName(name));
}

// More candidates than this are not listed; typing more of the name narrows them.
constexpr qsizetype ListedCandidates = 40;

bool IsName(const TWorksheetToken& token)
{
    return token.kind == TWorksheetTokenKind::Name || token.kind == TWorksheetTokenKind::Function;
}

} // namespace

// The token under cursor position `position`; the highlighter knows the
// comment states, and without one they are read back through the text.
std::optional<TWorksheetToken> TWorksheetEditor::tokenAt(int position) const
{
    return highlighter ? highlighter->tokenAt(position) : TokenAt(*document(), position);
}

QString TWorksheetEditor::textAt(int start, int length) const
{
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// What the editor says of the word at cursor position `position`.
QString TWorksheetEditor::explainWordAt(int position)
{
    const std::optional<TWorksheetToken> token = tokenAt(position);
    if (!token || !IsName(*token))
        return {};
    if (token->kind == TWorksheetTokenKind::Function)
        return FunctionDescription(token->function);
    const std::string name = EngineName(textAt(token->start, token->length));
    const QString shownName = FromEngineText(name);
    if (!lastRun.known())
        return QStringLiteral("Значение %1 появится после успешного вычисления").arg(shownName);
    const auto& values = lastRun.values();
    const auto found = values.find(name);
    if (found == values.end())
        return QStringLiteral("%1 не встречается в последнем успешном вычислении").arg(shownName);
    const QString value = QStringLiteral("%1 = %2").arg(shownName, FromEngineText(found->second));
    return resultsOutdated() ? value + QStringLiteral(" (по последнему успешному вычислению)") : value;
}

// A number under `point` selected whole, as the engine reads it ("1.5",
// "2,5", "1E-3"), where the editor's words would end at its separator or its
// exponent's sign; false off a number.
bool TWorksheetEditor::selectNumberAt(const QPoint& point)
{
    QTextCursor cursor = cursorForPosition(point);
    const int character = point.x() < cursorRect(cursor).left() ? cursor.position() - 1 : cursor.position();
    const std::optional<TWorksheetToken> token = character >= 0 ? tokenAt(character) : std::nullopt;
    if (!token || token->kind != TWorksheetTokenKind::Number)
        return false;
    cursor.setPosition(token->start);
    cursor.setPosition(token->start + token->length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

// Ctrl+Space: the name at the caret, from its start up to the caret, is the
// prefix; one candidate replaces the name at once, several are offered in a
// menu at the caret.
void TWorksheetEditor::completeName()
{
    const int caret = textCursor().position();
    std::optional<TWorksheetToken> token = caret > 0 ? tokenAt(caret - 1) : std::nullopt;
    if (token && !IsName(*token))
        token.reset();
    const int start = token ? token->start : caret;
    const int end = token ? token->start + token->length : caret;
    const QStringList candidates = completionsOf(textAt(start, caret - start), start, end);
    const auto replaceName = [this, start, end](const QString& name) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(name);
        setTextCursor(cursor);
    };
    const QPoint atCaret = viewport()->mapToGlobal(cursorRect().bottomLeft());
    if (candidates.isEmpty()) {
        QToolTip::showText(atCaret, QStringLiteral("Нет подходящих имён"), viewport());
        return;
    }
    if (candidates.size() == 1) {
        replaceName(candidates.first());
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("completions"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(font());
    for (const QString& candidate : candidates.mid(0, ListedCandidates)) {
        QAction* choice = menu->addAction(QString(candidate).replace(u'&', QStringLiteral("&&")));
        connect(choice, &QAction::triggered, this, [replaceName, candidate] { replaceName(candidate); });
    }
    if (candidates.size() > ListedCandidates)
        menu->addAction(QStringLiteral("… и ещё %1").arg(candidates.size() - ListedCandidates))->setEnabled(false);
    menu->popup(atCaret);
    menu->setActiveAction(menu->actions().first());
}

// The functions' names and the last run's names that start with `typed`,
// ASCII letters in either case, in alphabetical order. The word being typed,
// from `wordStart` to `wordEnd`, is no candidate of its own: a run while
// typing has made it a name of the last run, which it is in earnest only
// when it also stands somewhere else in the worksheet.
QStringList TWorksheetEditor::completionsOf(const QString& typed, int wordStart, int wordEnd)
{
    const QString prefix = FoldedName(typed);
    const QString word = FoldedName(textAt(wordStart, wordEnd - wordStart));
    QStringList names;
    for (int index = 1; index <= LemmPars::FuncCount; ++index)
        names.append(QString::fromLatin1(LemmPars::FuncNames[static_cast<std::size_t>(index)]));
    for (const auto& [name, value] : lastRun.values())
        if (const QString shown = FromEngineText(name); shown != word || nameStandsOutside(shown, wordStart))
            names.append(shown);
    QStringList candidates;
    for (const QString& name : names)
        if (FoldedName(name).startsWith(prefix))
            candidates.append(name);
    std::sort(candidates.begin(), candidates.end(),
              [](const QString& a, const QString& b) { return FoldedName(a) < FoldedName(b); });
    return candidates;
}

// Whether `name` (folded) is a name token of the worksheet other than the one
// that starts at `except`; comments and longer names do not count. One
// search over the raw text, whose indexes are cursor positions, finds the
// candidates; only those that stand apart are read as tokens.
bool TWorksheetEditor::nameStandsOutside(const QString& name, int except) const
{
    const QString text = document()->toRawText();
    const auto continuesName = [&text](qsizetype at) {
        if (at < 0 || at >= text.size())
            return false;
        const char16_t c = text[at].unicode();
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    };
    for (qsizetype start = text.indexOf(name, 0, Qt::CaseInsensitive); start >= 0;
         start = text.indexOf(name, start + 1, Qt::CaseInsensitive)) {
        if (start == except || continuesName(start - 1) || continuesName(start + name.size())
            || FoldedName(text.mid(start, name.size())) != name)
            continue;
        const std::optional<TWorksheetToken> token = tokenAt(int(start));
        if (token && token->kind == TWorksheetTokenKind::Name && token->start == start && token->length == name.size())
            return true;
    }
    return false;
}
