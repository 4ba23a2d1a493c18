#include "window/LatinAccessKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// The standard Russian layout by the key a US layout types there: letters by
// their keys, punctuation by its plain and its shifted character.
struct TKeyLetter {
    int key;
    char16_t letter;
};
constexpr TKeyLetter RussianLetters[] = {
    {Qt::Key_Q, u'Й'}, {Qt::Key_W, u'Ц'}, {Qt::Key_E, u'У'}, {Qt::Key_R, u'К'}, {Qt::Key_T, u'Е'},
    {Qt::Key_Y, u'Н'}, {Qt::Key_U, u'Г'}, {Qt::Key_I, u'Ш'}, {Qt::Key_O, u'Щ'}, {Qt::Key_P, u'З'},
    {Qt::Key_A, u'Ф'}, {Qt::Key_S, u'Ы'}, {Qt::Key_D, u'В'}, {Qt::Key_F, u'А'}, {Qt::Key_G, u'П'},
    {Qt::Key_H, u'Р'}, {Qt::Key_J, u'О'}, {Qt::Key_K, u'Л'}, {Qt::Key_L, u'Д'}, {Qt::Key_Z, u'Я'},
    {Qt::Key_X, u'Ч'}, {Qt::Key_C, u'С'}, {Qt::Key_V, u'М'}, {Qt::Key_B, u'И'}, {Qt::Key_N, u'Т'},
    {Qt::Key_M, u'Ь'}, {Qt::Key_BracketLeft, u'Х'}, {Qt::Key_BraceLeft, u'Х'}, {Qt::Key_BracketRight, u'Ъ'},
    {Qt::Key_BraceRight, u'Ъ'}, {Qt::Key_Semicolon, u'Ж'}, {Qt::Key_Colon, u'Ж'}, {Qt::Key_Apostrophe, u'Э'},
    {Qt::Key_QuoteDbl, u'Э'}, {Qt::Key_Comma, u'Б'}, {Qt::Key_Less, u'Б'}, {Qt::Key_Period, u'Ю'},
    {Qt::Key_Greater, u'Ю'}, {Qt::Key_QuoteLeft, u'Ё'}, {Qt::Key_AsciiTilde, u'Ё'},
};

// The Cyrillic capital on the key of `key`, or a null character when the key
// typed no ASCII character (the Cyrillic group is active) or holds no letter.
QChar RussianLetterOn(const QKeyEvent& key)
{
    if (key.text().size() != 1 || key.text()[0].unicode() >= 0x80)
        return {};
    const auto found = std::find_if(std::begin(RussianLetters), std::end(RussianLetters),
                                    [&](const TKeyLetter& entry) { return entry.key == key.key(); });
    return found == std::end(RussianLetters) ? QChar() : QChar(found->letter);
}

// The first visible, enabled item of `widget` whose access key is `letter`.
QAction* ItemWithAccessKey(const QWidget& widget, QChar letter)
{
    const QKeySequence wanted = QKeySequence::mnemonic(QStringLiteral("&") + letter);
    for (QAction* action : widget.actions())
        if (action->isVisible() && action->isEnabled() && QKeySequence::mnemonic(action->text()) == wanted)
            return action;
    return nullptr;
}

} // namespace

TLatinAccessKeys::TLatinAccessKeys(QMenuBar* menuBar) : QObject(menuBar), menuBar(menuBar)
{
    QList<QWidget*> pending{menuBar};
    while (!pending.isEmpty()) {
        QWidget* widget = pending.takeFirst();
        widget->installEventFilter(this);
        for (QAction* action : widget->actions())
            if (QMenu* menu = action->menu())
                pending.append(menu);
    }
}

bool IsUnclaimedAltKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier))
        && !key.text().isEmpty();
}

bool TLatinAccessKeys::openMenu(const QKeyEvent& key)
{
    const QChar letter = RussianLetterOn(key);
    QAction* menu = letter.isNull() ? nullptr : ItemWithAccessKey(*menuBar, letter);
    if (menu)
        menuBar->setActiveAction(menu);
    return menu != nullptr;
}

// A letter key in an open menu, or in the menu bar's keyboard mode, that
// matches no access key there is handed on as the Cyrillic letter on its key.
bool TLatinAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    const QChar letter = RussianLetterOn(key);
    if (letter.isNull() || ItemWithAccessKey(*widget, key.text()[0].toUpper()) || !ItemWithAccessKey(*widget, letter))
        return false;
    QKeyEvent russian(QEvent::KeyPress, letter.unicode(), key.modifiers(), QString(letter.toLower()), key.isAutoRepeat());
    QCoreApplication::sendEvent(widget, &russian);
    return true;
}
