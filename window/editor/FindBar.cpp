/*
 * Builds the find bar and turns its keys, buttons and edits into calls on the editor search. User
 * actions that search or replace run inside the guard, take the query afresh from the find field
 * and the check box, and end in showOutcome or showStatus, which write the status label and tint
 * the find field. The bar keeps its fields while hidden, so a search can be repeated without
 * opening it first. Showing and hiding go through showEvent and hideEvent, whichever way they come
 * about.
 */
#include "window/editor/FindBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "window/LatinAccessKeys.h"

namespace {

// `base` a third of the way to red: a field's background that says "no
// match" on a light palette and on a dark one alike.
QColor MissTint(const QColor& base)
{
    // Integer steps of a third: white (255, 255, 255) becomes (255, 170, 170) and black (0, 0, 0)
    // becomes (85, 0, 0).
    const auto toRed = [](int channel, int red) { return channel + (red - channel) / 3; };
    return QColor(toRed(base.red(), 255), toRed(base.green(), 0), toRed(base.blue(), 0));
}

QToolButton* AddToolButton(QGridLayout* grid, int column, const QString& tip)
{
    auto* button = new QToolButton;
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // Tab goes from field to field; the keys do what these do
    grid->addWidget(button, 0, column);
    return button;
}

} // namespace

TFindBar::TFindBar(QPlainTextEdit* editor, TGuard guard, QWidget* parent)
    : QWidget(parent), editor(editor), guard(std::move(guard)), search(editor)
{
    setObjectName(QStringLiteral("findBar"));
    createFields();
}

// find field  ▲ ▼ ×
// [ ] Учитывать регистр
// replace field
// [Заменить] [Заменить все]
// status
// The status has a row of its own, so that a message coming and going never
// moves the rest.
void TFindBar::createFields()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);

    findField = new QLineEdit;
    findField->setObjectName(QStringLiteral("findText"));
    findField->setPlaceholderText(QStringLiteral("Найти"));
    findField->setAccessibleName(QStringLiteral("Найти"));
    findField->setClearButtonEnabled(true);
    findField->installEventFilter(this);
    grid->addWidget(findField, 0, 0);
    // textEdited comes from the user's edits and not from setText, so the text that open() puts
    // into the field starts no search by itself.
    connect(findField, &QLineEdit::textEdited, this, [this] { this->guard([this] { findAsTyped(); }); });

    QToolButton* previous = AddToolButton(grid, 1, QStringLiteral("Найти ранее (Shift+F3)"));
    previous->setArrowType(Qt::UpArrow);
    connect(previous, &QToolButton::clicked, this, &TFindBar::findPrevious);
    QToolButton* next = AddToolButton(grid, 2, QStringLiteral("Найти далее (F3)"));
    next->setArrowType(Qt::DownArrow);
    connect(next, &QToolButton::clicked, this, &TFindBar::findNext);
    QToolButton* closing = AddToolButton(grid, 3, QStringLiteral("Закрыть (Esc)"));
    closing->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(closing, &QToolButton::clicked, this, &TFindBar::close);

    matchCase = new QCheckBox(QStringLiteral("Учитывать регистр"));
    matchCase->setObjectName(QStringLiteral("matchCase"));
    // Changing the case rule searches again for the same text, as if it had just been typed.
    connect(matchCase, &QCheckBox::toggled, this, [this] { this->guard([this] { findAsTyped(); }); });
    grid->addWidget(matchCase, 1, 0, 1, 4);

    replaceField = new QLineEdit;
    replaceField->setObjectName(QStringLiteral("replaceText"));
    replaceField->setPlaceholderText(QStringLiteral("Заменить на"));
    replaceField->setAccessibleName(QStringLiteral("Заменить на"));
    replaceField->installEventFilter(this);
    grid->addWidget(replaceField, 2, 0, 1, 4);

    auto* replacing = new QHBoxLayout;
    replaceButton = new QPushButton(QStringLiteral("Заменить"));
    replaceButton->setObjectName(QStringLiteral("replaceOne"));
    connect(replaceButton, &QPushButton::clicked, this, [this] { this->guard([this] { replaceOne(); }); });
    replacing->addWidget(replaceButton);
    replaceAllButton = new QPushButton(QStringLiteral("Заменить все"));
    replaceAllButton->setObjectName(QStringLiteral("replaceAll"));
    connect(replaceAllButton, &QPushButton::clicked, this, [this] { this->guard([this] { replaceEvery(); }); });
    replacing->addWidget(replaceAllButton);
    replacing->addStretch();
    grid->addLayout(replacing, 3, 0, 1, 4);

    status = new QLabel;
    status->setObjectName(QStringLiteral("findStatus"));
    status->setWordWrap(true);
    // Keeps one line of height while the label is empty, so the first message does not push the
    // layout about.
    status->setMinimumHeight(status->fontMetrics().height());
    grid->addWidget(status, 4, 0, 1, 4);
}

void TFindBar::takeTabOrderAfter(QWidget* before)
{
    // Each field is chained to the one before it, so the order of this list is the Tab order.
    for (QWidget* field :
         std::initializer_list<QWidget*>{findField, matchCase, replaceField, replaceButton, replaceAllButton}) {
        setTabOrder(before, field);
        before = field;
    }
}

void TFindBar::openFind()
{
    open(false);
}

void TFindBar::openReplace()
{
    open(true);
}

void TFindBar::open(bool withReplace)
{
    // selectedText gives a break between lines as ParagraphSeparator, not as a newline. A
    // selection that spans lines, or none at all, leaves the field's earlier text in place.
    const QString selected = editor->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        findField->setText(selected);
    // The same widgets serve both ways of opening, so their visibility is set each time; opening
    // for find alone hides what an earlier replace showed.
    for (QWidget* part : std::initializer_list<QWidget*>{replaceField, replaceButton, replaceAllButton})
        part->setVisible(withReplace);
    showStatus({}, false);
    show();
    findField->setFocus();
    findField->selectAll();
}

void TFindBar::close()
{
    // Hiding also runs hideEvent, which makes the search forget its text.
    hide();
    editor->setFocus();
}

void TFindBar::findNext()
{
    guard([this] { findOnward(TSearchDirection::Forward); });
}

void TFindBar::findPrevious()
{
    guard([this] { findOnward(TSearchDirection::Backward); });
}

TSearchQuery TFindBar::query() const
{
    return {findField->text(), matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive};
}

void TFindBar::findAsTyped()
{
    // An empty field has nothing to look for: the old message and tint are cleared and the search
    // is not called.
    if (findField->text().isEmpty())
        showStatus({}, false);
    else
        showOutcome(search.findAsTyped(query()), TSearchDirection::Forward);
}

void TFindBar::findOnward(TSearchDirection direction)
{
    // Going through openFind also hides the replace fields if they were showing, and may fill the
    // find field from the editor's selection, but does not search yet.
    if (findField->text().isEmpty()) {
        openFind();
        return;
    }
    // Brings back a hidden bar so that the outcome can be seen; unlike open(), it leaves the focus
    // where it was.
    show();
    showOutcome(search.findNext(query(), direction), direction);
}

void TFindBar::replaceOne()
{
    // With no text to find, neither the editor nor the status changes.
    if (!findField->text().isEmpty())
        showOutcome(search.replaceAndFindNext(query(), replaceField->text()), TSearchDirection::Forward);
}

void TFindBar::replaceEvery()
{
    // The search returns how many matches it replaced; zero is reported as a miss, with the same
    // message and tint as a failed find.
    const qsizetype replaced = search.replaceAll(query(), replaceField->text());
    if (replaced > 0)
        showStatus(QStringLiteral("Заменено: %1").arg(replaced), false);
    else
        showOutcome(TSearchOutcome::NotFound, TSearchDirection::Forward);
}

void TFindBar::showOutcome(TSearchOutcome outcome, TSearchDirection direction)
{
    // The direction matters only after a wrap: a forward search goes on from the start of the
    // text, a backward one from its end.
    switch (outcome) {
    case TSearchOutcome::Found:
        showStatus({}, false);
        break;
    case TSearchOutcome::FoundAfterWrap:
        showStatus(direction == TSearchDirection::Forward ? QStringLiteral("Поиск продолжен с начала")
                                                          : QStringLiteral("Поиск продолжен с конца"),
                   false);
        break;
    case TSearchOutcome::NotFound:
        showStatus(QStringLiteral("Не найдено"), true);
        break;
    }
}

// A miss tints the find field as well as saying so.
void TFindBar::showStatus(const QString& text, bool missed)
{
    status->setText(text);
    // The reset must come before the tint is worked out, because MissTint reads the field's
    // current base colour. Without it a second miss would tint the tint: on white, (255, 170, 170)
    // would darken to (255, 114, 114).
    findField->setPalette(QPalette()); // the inherited colours again
    if (missed) {
        QPalette tinted;
        tinted.setColor(QPalette::Base, MissTint(findField->palette().color(QPalette::Base)));
        findField->setPalette(tinted);
    }
}

// Esc closes the bar unless a shortcut took it first (Esc stops a run in progress).
void TFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Other keys, and Esc with a modifier, get the default handling, which passes them on to the
    // parent.
    QWidget::keyPressEvent(event);
}

// Enter in the find field finds the next match and Shift+Enter the previous
// one; Enter in the replace field replaces. An Alt key that no shortcut took
// types nothing: ignored, it goes on to the window, which opens the menu
// whose access key lies on its key.
bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on both line edits and sees a key before they do; returning true keeps it
    // from the field.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsUnclaimedAltKey(*key)) {
            event->ignore();
            return true;
        }
        // Return is the main key and Enter the one on the keypad. The keypad's carries a modifier
        // of its own, so Shift is tested as a bit and not by comparing all modifiers. replaceOne
        // needs the guard here, while findNext and findPrevious bring their own.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == replaceField)
                guard([this] { replaceOne(); });
            else if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFindBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit visibilityChanged();
}

void TFindBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Done here and not in close(), so that it also happens when something else hides the bar.
    search.forgetText();
    emit visibilityChanged();
}
