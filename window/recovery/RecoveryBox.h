// The box that offers the texts recovery files hold back at start: a list
// of their documents with the time each was kept, and Recover (the chosen
// one), Discard (all) and Later (all kept; also Esc and closing the box).
#pragma once

#include <QDialog>

#include "window/Dialogs.h"

class QListWidget;

class TRecoveryBox : public QDialog {
    Q_OBJECT
public:
    TRecoveryBox(const QList<TRecoverableText>& texts, QWidget* parent = nullptr);
    // What was decided, once the box is closed.
    TRecoveryChoice choice() const { return decided; }

private:
    QListWidget* list;
    TRecoveryChoice decided;
};
