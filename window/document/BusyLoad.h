// A document that loads: the busy cursor while it lasts, and the keys and
// clicks that arrived meanwhile dropped once it is in, since they were meant
// for the window as it was (a second Return for the open dialog, typing into
// the old text), not for the new document.
#pragma once

#include <QObject>

class TBusyLoad : public QObject {
public:
    TBusyLoad();
    ~TBusyLoad() override;

    // Hands the events that queued during the load out, dropping the user's input among them.
    void dropInputMeanwhile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
