// The shown window with a worksheet of a million lines, some forty
// megabytes, the caret in its middle, and keys typed there one at a time,
// each up to the repaint of the editor with what the window queued for it
// handled.
#pragma once

#include <QTextBlock>

#include "bench/ShownWindow.h"
#include "window/editor/WorksheetEditor.h"

constexpr int CaretWorksheetLines = 1000000;

// Lines of forty characters, the break included.
inline const QString& CaretWorksheet()
{
    static const QString text = [] {
        QString built;
        built.reserve(CaretWorksheetLines * 40);
        for (int line = 0; line < CaretWorksheetLines; ++line)
            built += QStringLiteral("v%1 = %1 * 2.5 + 1.25;").arg(line).leftJustified(39) + '\n';
        return built;
    }();
    return text;
}

// The window shown with the worksheet, its colouring settled, the caret in
// the middle of the middle line.
struct TCaretWindow {
    TShownWindow shown;
    TWorksheetEditor* editor = shown.window.mEditor;

    explicit TCaretWindow(bool emoji = false, TStartup startup = {})
        : shown(true, std::make_unique<SilentDialogs>(), std::move(startup))
    {
        editor->setPlainText(emoji ? QStringLiteral("\U0001F600") + CaretWorksheet() : CaretWorksheet());
        QTextCursor caret(editor->document()->findBlockByNumber(CaretWorksheetLines / 2));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 20);
        editor->setTextCursor(caret);
        editor->setFocus();
        shown.repaint();
        shown.settle();
    }
    // The editor and what lies on it painted, with what the paint queued handled.
    void repaint()
    {
        QCoreApplication::processEvents();
        editor->repaint();
        QCoreApplication::processEvents();
    }
};

// A key and the text it types.
struct TKey {
    Qt::Key key;
    QString text;
};

// `there` and `back` typed in turn, each up to the repaint.
struct TToAndFro {
    TKey there;
    TKey back;
    bool forth = true;

    void typeNext(TCaretWindow& window)
    {
        const TKey& key = forth ? there : back;
        Type(window.editor, key.key, key.text);
        forth = !forth;
        window.repaint();
    }
};
