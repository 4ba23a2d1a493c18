// Finding and replacing in an editor: a match is selected in the editor and
// scrolled into view. The editor's text is read once and kept until it
// changes, so that each key typed into a find field searches a huge
// worksheet without reading it out of the document again.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "window/editor/TextSearch.h"

class QPlainTextEdit;

// What one search came to.
enum class TSearchOutcome { Found, FoundAfterWrap, NotFound };

// What a find looks for: the text and whether case counts.
struct TSearchQuery {
    QString needle;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
};

class TEditorSearch : public QObject {
    Q_OBJECT
public:
    explicit TEditorSearch(QPlainTextEdit* editor, QObject* parent = nullptr);

    // Selects the match from the start of the editor's selection on: as the
    // needle is typed, a match that still holds stays selected.
    TSearchOutcome findAsTyped(const TSearchQuery& query);
    // Selects the match after the selection or before it.
    TSearchOutcome findNext(const TSearchQuery& query, TSearchDirection direction);
    // Replaces the selection when it is a match (one undo step), then selects the next match.
    TSearchOutcome replaceAndFindNext(const TSearchQuery& query, const QString& replacement);
    // Replaces every match, left to right, as one undo step; how many.
    qsizetype replaceAll(const TSearchQuery& query, const QString& replacement);
    // Lets go of the copy of the editor's text until the next search.
    void forgetText();

private:
    const QString& text();
    TSearchOutcome find(const TSearchQuery& query, qsizetype from, TSearchDirection direction);
    bool selectionMatches(const TSearchQuery& query) const;

    QPlainTextEdit* editor;
    std::optional<QString> rawText; // the editor's text as last read; dropped when it changes
};
