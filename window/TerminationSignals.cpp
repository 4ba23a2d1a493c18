#include "window/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace {

constexpr std::array TerminationSignals = {SIGTERM, SIGINT, SIGHUP};

int signalPipe[2] = {-1, -1};                                              // read end, write end
std::array<volatile sig_atomic_t, TerminationSignals.size()> caught{};     // a handler of ours is installed
std::array<struct sigaction, TerminationSignals.size()> previous{};        // the actions before ours

// The handler: only async-signal-safe calls. The actions go back first, so
// that a second signal, even one that comes while this one is noted, ends the
// program.
void NoteSignal(int signalNumber)
{
    const int savedErrno = errno;
    for (std::size_t index = 0; index < TerminationSignals.size(); ++index)
        if (caught[index])
            sigaction(TerminationSignals[index], &previous[index], nullptr);
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
    Q_ASSERT(signalPipe[0] < 0);
    // Not inherited by the programs the window starts (the desktop's opener of the readme).
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TTerminationSignals::readSignal);
    struct sigaction handler {};
    handler.sa_handler = NoteSignal;
    handler.sa_flags = SA_RESTART; // the calls the signal interrupts go on
    sigemptyset(&handler.sa_mask);
    for (const int number : TerminationSignals)
        sigaddset(&handler.sa_mask, number);
    for (std::size_t index = 0; index < TerminationSignals.size(); ++index) {
        sigaction(TerminationSignals[index], nullptr, &previous[index]);
        caught[index] = previous[index].sa_handler != SIG_IGN;
        if (caught[index])
            sigaction(TerminationSignals[index], &handler, nullptr);
    }
}

TTerminationSignals::~TTerminationSignals()
{
    for (std::size_t index = 0; index < TerminationSignals.size(); ++index)
        if (std::exchange(caught[index], 0))
            sigaction(TerminationSignals[index], &previous[index], nullptr);
    if (signalPipe[0] < 0)
        return;
    delete notifier;
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

// The first signal's number; any that came with it say the same.
void TTerminationSignals::readSignal()
{
    unsigned char number = 0;
    if (read(signalPipe[0], &number, 1) != 1)
        return;
    notifier->setEnabled(false);
    emit received(number);
}
