// The find bar under the editor: a find field searched as it is typed, with
// «Учитывать регистр», and a replace field with «Заменить» and «Заменить
// все» when opened for replacing. Enter finds the next match, Shift+Enter the
// previous one, Esc closes the bar and gives the editor the focus back. What
// a search came to (no match, the search gone on from the other end, how
// many were replaced) shows in the bar itself, never in a box.
#pragma once

#include <QWidget>

#include <functional>

#include "window/editor/EditorSearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFindBar : public QWidget {
    Q_OBJECT
public:
    // Runs each of its commands through `guard`, as the window runs its own.
    using TGuard = std::function<void(const std::function<void()>&)>;
    TFindBar(QPlainTextEdit* editor, TGuard guard, QWidget* parent = nullptr);

    // Shows the bar with the find field's text selected for typing over; a
    // selection within one line of the editor becomes that text.
    void openFind();
    // As openFind, with the replace field and its buttons.
    void openReplace();
    // The match after the editor's selection or before it, the bar shown; an
    // empty find field opens the bar instead.
    void findNext();
    void findPrevious();
    // The bar's fields, in order, come next after `before` as Tab moves the focus.
    void takeTabOrderAfter(QWidget* before);

signals:
    // The bar showed or hid: the editor's pane needs another width.
    void visibilityChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createFields();
    void open(bool withReplace);
    void close();
    TSearchQuery query() const;
    void findAsTyped();
    void findOnward(TSearchDirection direction);
    void replaceOne();
    void replaceEvery();
    void showOutcome(TSearchOutcome outcome, TSearchDirection direction);
    void showStatus(const QString& text, bool missed);

    QPlainTextEdit* editor;
    TGuard guard;
    TEditorSearch search;
    QLineEdit* findField;
    QCheckBox* matchCase;
    QLabel* status;             // no match, the search wrapped, how many were replaced
    QLineEdit* replaceField;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;
};
