// The Edit menu and the find bar: undo, redo and the clipboard act on the
// editor; Find and Replace open the bar under it, F3 and Shift+F3 find the
// next and the previous match from anywhere in the window.
#include "window/frmMain.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "window/editor/FindBar.h"
#include "window/editor/WorksheetEditor.h"

namespace {

// The menu shows the editor's own keys, which only the editor takes: the
// table and the log keep theirs (Ctrl+C copies their cells and lines,
// Ctrl+A selects them), and a find field undoes and pastes in itself.
void KeepKeysToEditor(QAction* action, QKeySequence::StandardKey keys, QWidget* editor)
{
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    editor->addAction(action);
}

} // namespace

QWidget* TfMain::createEditorPane()
{
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("editorPane"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mEditor, 1);
    findBar = new TFindBar(mEditor, [this](const std::function<void()>& command) { guarded(command); });
    findBar->hide();
    layout->addWidget(findBar);
    // The splitter keeps the pane as wide as the bar needs while it shows;
    // once it hides, the pane's width is the window's to fit again. The
    // pane's layout learns that the bar hid only after the bar's hide event.
    connect(findBar, &TFindBar::visibilityChanged, this, &TfMain::fitPanes, Qt::QueuedConnection);
    return pane;
}

void TfMain::createEditMenu()
{
    mnuEdit = MainMenu->addMenu(QStringLiteral("Пр&авка"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = addCommand(mnuEdit, QStringLiteral("mnuUndo"), QStringLiteral("&Отменить"), {}, &TfMain::mnuUndoClick);
    KeepKeysToEditor(mnuUndo, QKeySequence::Undo, mEditor);
    mnuRedo = addCommand(mnuEdit, QStringLiteral("mnuRedo"), QStringLiteral("&Повторить"), {}, &TfMain::mnuRedoClick);
    KeepKeysToEditor(mnuRedo, QKeySequence::Redo, mEditor);
    SepClipboard = addSeparator(mnuEdit, QStringLiteral("SepClipboard"));
    mnuCut = addCommand(mnuEdit, QStringLiteral("mnuCut"), QStringLiteral("Вы&резать"), {}, &TfMain::mnuCutClick);
    KeepKeysToEditor(mnuCut, QKeySequence::Cut, mEditor);
    mnuCopy = addCommand(mnuEdit, QStringLiteral("mnuCopy"), QStringLiteral("&Копировать"), {}, &TfMain::mnuCopyClick);
    KeepKeysToEditor(mnuCopy, QKeySequence::Copy, mEditor);
    mnuPaste = addCommand(mnuEdit, QStringLiteral("mnuPaste"), QStringLiteral("Вст&авить"), {}, &TfMain::mnuPasteClick);
    KeepKeysToEditor(mnuPaste, QKeySequence::Paste, mEditor);
    mnuSelectAll = addCommand(mnuEdit, QStringLiteral("mnuSelectAll"), QStringLiteral("Выделить &всё"), {}, &TfMain::mnuSelectAllClick);
    KeepKeysToEditor(mnuSelectAll, QKeySequence::SelectAll, mEditor);
    SepFind = addSeparator(mnuEdit, QStringLiteral("SepFind"));
    mnuFind = addCommand(mnuEdit, QStringLiteral("mnuFind"), QStringLiteral("&Найти..."), QKeySequence::Find, &TfMain::mnuFindClick);
    // Ctrl+H whatever the desktop: the standard Replace is Ctrl+R under KDE and none under a bare X server.
    mnuReplace = addCommand(mnuEdit, QStringLiteral("mnuReplace"), QStringLiteral("&Заменить..."), QKeySequence(Qt::CTRL | Qt::Key_H), &TfMain::mnuReplaceClick);
    // F3 alone: the standard FindNext adds Ctrl+G in places, which goes to a position here.
    mnuFindNext = addCommand(mnuEdit, QStringLiteral("mnuFindNext"), QStringLiteral("Найти &далее"), QKeySequence(Qt::Key_F3), &TfMain::mnuFindNextClick);
    mnuFindPrevious = addCommand(mnuEdit, QStringLiteral("mnuFindPrevious"), QStringLiteral("Найти ран&ее"), QKeySequence(Qt::SHIFT | Qt::Key_F3), &TfMain::mnuFindPreviousClick);

    // The items are enabled as the editor can undo, redo and copy.
    mnuUndo->setEnabled(mEditor->document()->isUndoAvailable());
    mnuRedo->setEnabled(mEditor->document()->isRedoAvailable());
    mnuCut->setEnabled(mEditor->textCursor().hasSelection());
    mnuCopy->setEnabled(mEditor->textCursor().hasSelection());
    connect(mEditor, &QPlainTextEdit::undoAvailable, mnuUndo, &QAction::setEnabled);
    connect(mEditor, &QPlainTextEdit::redoAvailable, mnuRedo, &QAction::setEnabled);
    connect(mEditor, &QPlainTextEdit::copyAvailable, mnuCut, &QAction::setEnabled);
    connect(mEditor, &QPlainTextEdit::copyAvailable, mnuCopy, &QAction::setEnabled);
}

void TfMain::mnuUndoClick(QObject*)
{
    mEditor->undo();
}

void TfMain::mnuRedoClick(QObject*)
{
    mEditor->redo();
}

void TfMain::mnuCutClick(QObject*)
{
    mEditor->cut();
}

void TfMain::mnuCopyClick(QObject*)
{
    mEditor->copy();
}

void TfMain::mnuPasteClick(QObject*)
{
    mEditor->paste();
}

void TfMain::mnuSelectAllClick(QObject*)
{
    mEditor->selectAll();
}

void TfMain::mnuFindClick(QObject*)
{
    findBar->openFind();
}

void TfMain::mnuReplaceClick(QObject*)
{
    findBar->openReplace();
}

void TfMain::mnuFindNextClick(QObject*)
{
    findBar->findNext();
}

void TfMain::mnuFindPreviousClick(QObject*)
{
    findBar->findPrevious();
}
