// The tokens of the worksheet editor's text as the engine's scanner reads
// them, one editor line at a time: the same character classes, the same
// name, number and comment rules, with positions in the editor's UTF-16
// units. Pure: it reads none of the engine's state, so it may run while the
// engine translates on another thread.
#pragma once

#include <QStringView>

#include <optional>
#include <vector>

class QTextDocument;

enum class TWorksheetTokenKind { Number, Name, Function, Operator, Semicolon, Comment, Unknown };

struct TWorksheetToken {
    int start;                // the first UTF-16 unit, in the line (or the document, for TokenAt)
    int length;               // UTF-16 units; a character outside the BMP is two
    TWorksheetTokenKind kind;
    int function;             // the function's index 1 ... 9 for Function, else 0
    friend bool operator==(const TWorksheetToken&, const TWorksheetToken&) = default;
};

// Appends the tokens of `line` (one editor line without its line break; it
// starts inside a comment when `inComment`), comments included as tokens of
// their own; answers whether a comment is still open at the line's end.
bool ScanWorksheetLine(QStringView line, bool inComment, std::vector<TWorksheetToken>& tokens);

// What a line does to the comment state by itself: its last brace opens a
// comment ('{') or leaves none open ('}'), or it has no brace and passes the
// state on.
enum class TBraceEffect { PassesOn, Opens, Closes };
TBraceEffect BraceEffectOf(QStringView line);

// Whether a comment is open just before cursor position `position`: exactly
// when the nearest '{' or '}' before it is '{', for a '}' either closes a
// comment or stands outside one and a '{' either opens one or stands inside
// one. Reads back to that brace, so far as the document's start.
bool CommentOpenAt(const QTextDocument& document, int position);

// The token under cursor position `position` (the character after it),
// with its start counted in the document; none over blanks or a line break.
std::optional<TWorksheetToken> TokenAt(const QTextDocument& document, int position);
// The same, where whoever asks knows whether the line of `position` starts
// inside a comment.
std::optional<TWorksheetToken> TokenAt(const QTextDocument& document, int position, bool lineStartsInComment);
