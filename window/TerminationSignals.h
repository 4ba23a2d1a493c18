// The signals that ask the program to end, SIGTERM, SIGINT and SIGHUP, handed
// to the thread that made this object as a Qt signal, so that the window can
// close there as it closes when a person closes it. A handler may do almost
// nothing, so it only writes the signal's number into a pipe that a socket
// notifier reads. The first signal puts the default action of all three
// back: a second one ends the program at once, however busy the window is.
// One at a time: the handler finds the pipe in a variable of this file.
#pragma once

#include <QObject>

class QSocketNotifier;

class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    // Catches the three, but for one the program was started ignoring (as
    // nohup starts it). Without a pipe, which only a process out of file
    // descriptors lacks, their default action stays.
    explicit TTerminationSignals(QObject* parent = nullptr);
    // Gives the three back their actions as they were before.
    ~TTerminationSignals() override;

signals:
    // Signal `signalNumber` asked the program to end; once.
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier = nullptr;
};
