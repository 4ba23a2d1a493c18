// The memory of the shown window holding the caret's worksheet, some forty
// megabytes, over a keystroke and the pause after it: with a recovery folder
// (argument 1), until the keeper has read the text and its writer has put the
// file on disk; without one (0), for as long as the keeper's pause. Prints
// the resident set before the keystroke, the peak before it and at the end,
// and the time from the keystroke to the end. The pause is waited out as the
// program waits it. For the peak as the
// system counts it, run it under /usr/bin/time -v.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "bench/CaretWindow.h"
#include "bench/OffscreenApplication.h"
#include "window/recovery/RecoveryKeeper.h"

namespace {

// Longer than the keeper's pause in typing, and long enough for a write.
constexpr int PauseMilliseconds = 3000;
constexpr int LongestWaitMilliseconds = 60000;

long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

long ResidentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) / (1024 * 1024) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const TOffscreenApplication application(argc, argv);
    const bool kept = argc > 1 && qstrcmp(argv[1], "1") == 0;
    QTemporaryDir folder;
    TCaretWindow window(false, TStartup{{}, {}, {}, kept ? folder.path() : QString()});
    const long residentBefore = ResidentMegabytes();
    const long peakBefore = PeakMegabytes();
    QElapsedTimer clock;
    clock.start();
    Type(window.editor, Qt::Key_1, QStringLiteral("1"));
    window.repaint();
    QEventLoop wait;
    QTimer::singleShot(kept ? LongestWaitMilliseconds : PauseMilliseconds, &wait, [&] { wait.exit(kept ? 1 : 0); });
    if (auto* keeper = window.shown.window.findChild<TRecoveryKeeper*>()) {
        QObject::connect(keeper, &TRecoveryKeeper::written, &wait, [&] { wait.exit(0); });
        QObject::connect(keeper, &TRecoveryKeeper::failed, &wait, [&](const QString& reason) {
            std::fprintf(stderr, "%s\n", qPrintable(reason));
            wait.exit(1);
        });
    }
    const int status = wait.exec();
    std::printf("%s: resident before the keystroke %ld MB, peak before it %ld MB, peak at the end %ld MB, "
                "%lld ms after the keystroke\n",
                kept ? "recovery file written" : "no recovery folder", residentBefore, peakBefore, PeakMegabytes(),
                clock.elapsed());
    return status;
}
