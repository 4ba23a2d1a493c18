// Access keys on the Latin group of a Latin and Cyrillic keyboard layout.
// The menus' access keys are Cyrillic letters, which that group cannot type;
// here a key stands for the letter the standard Russian layout has on the
// same key, as on a US keyboard (A for Ф, [ for Х), unless the menu has a
// Latin access key of that letter itself.
#pragma once

#include <QObject>

class QKeyEvent;
class QMenuBar;

// A key with Alt that no shortcut took: on a Latin layout the Cyrillic access
// keys never match it, so the menu is looked for by the key's place, and an
// editor would type the letter. AltGr, which types characters of its own, is
// no Alt here.
bool IsUnclaimedAltKey(const QKeyEvent& key);

class TLatinAccessKeys : public QObject {
    Q_OBJECT
public:
    // Watches `menuBar` and the menus and submenus it holds now; a child of `menuBar`.
    explicit TLatinAccessKeys(QMenuBar* menuBar);

    // Opens the menu whose access key is the Cyrillic letter on the key of
    // `key`, an Alt key that no shortcut took; false when no menu has it.
    bool openMenu(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar* menuBar;
};
