/*
 * Searches a cached copy of the editor's text and shows the result through the text cursor.
 * Offsets in the raw text serve directly as cursor positions, since both count a line break as
 * one. The find methods differ in the starting point they hand to find. Replacing changes the
 * document, whose textChanged signal drops the copy, so the next search reads the new text.
 */
#include "window/editor/EditorSearch.h"

#include <QPlainTextEdit>

#include <ranges>

TEditorSearch::TEditorSearch(QPlainTextEdit* editor, QObject* parent) : QObject(parent), editor(editor)
{
    connect(editor, &QPlainTextEdit::textChanged, this, &TEditorSearch::forgetText);
}

void TEditorSearch::forgetText()
{
    rawText.reset();
}

// The reference is good until the text changes; don't hold it across an edit.
const QString& TEditorSearch::text()
{
    if (!rawText)
        rawText = editor->document()->toRawText();
    return *rawText;
}

TSearchOutcome TEditorSearch::findAsTyped(const TSearchQuery& query)
{
    return find(query, editor->textCursor().selectionStart(), TSearchDirection::Forward);
}

TSearchOutcome TEditorSearch::findNext(const TSearchQuery& query, TSearchDirection direction)
{
    const QTextCursor selection = editor->textCursor();
    return find(query, direction == TSearchDirection::Forward ? selection.selectionEnd() : selection.selectionStart(),
                direction);
}

TSearchOutcome TEditorSearch::find(const TSearchQuery& query, qsizetype from, TSearchDirection direction)
{
    const std::optional<TTextMatch> match = FindText(text(), query.needle, from, direction, query.caseSensitivity);
    if (!match)
        return TSearchOutcome::NotFound;
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(int(match->start));
    // The match is taken to be as long as the needle: 3 characters found at 10 select 10 to 13.
    cursor.setPosition(int(match->start + query.needle.size()), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    return match->wrapped ? TSearchOutcome::FoundAfterWrap : TSearchOutcome::Found;
}

bool TEditorSearch::selectionMatches(const TSearchQuery& query) const
{
    const QString selected = editor->textCursor().selectedText();
    // An empty needle would equal an empty selection, and replaceAndFindNext would then insert the
    // replacement at a bare cursor.
    return !query.needle.isEmpty() && selected.compare(query.needle, query.caseSensitivity) == 0;
}

TSearchOutcome TEditorSearch::replaceAndFindNext(const TSearchQuery& query, const QString& replacement)
{
    if (selectionMatches(query)) {
        QTextCursor cursor = editor->textCursor();
        cursor.insertText(replacement);
        // The cursor now stands behind the replacement with nothing selected, so findNext goes on
        // from there: replacing "a" by "aa" doesn't find the new text again before the search
        // wraps.
        editor->setTextCursor(cursor);
    }
    return findNext(query, TSearchDirection::Forward);
}

// From the last match to the first, so that each replacement leaves the
// matches before it where they were found; one edit block lays out and
// colours the text once, not once a match.
qsizetype TEditorSearch::replaceAll(const TSearchQuery& query, const QString& replacement)
{
    const std::vector<qsizetype> starts = FindEveryMatch(text(), query.needle, query.caseSensitivity);
    if (starts.empty())
        return 0;
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    // With matches of 3 characters at 2 and 10 and a replacement of 5, going forward would move
    // the second match to 12 and make its stored start wrong.
    for (const qsizetype start : std::views::reverse(starts)) {
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + query.needle.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
    return qsizetype(starts.size());
}
