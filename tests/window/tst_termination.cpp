// SIGTERM, SIGINT and SIGHUP: each reaches the window's thread once, after
// which a second one ends the program at once; a signal the program was
// started ignoring stays ignored; and the window the signal closes keeps its
// placement, asks nothing, and lets no open box answer Yes or choose a file.
#include <QtTest>

#include <QApplication>
#include <QEventLoop>

#include <csignal>
#include <functional>

#include "tests/window/WindowFixture.h"
#include "window/TerminationSignals.h"

Q_DECLARE_METATYPE(TAnswer)

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

// The action signal `number` has now: "default", "ignored" or "caught".
QString ActionOf(int number)
{
    struct sigaction action {};
    sigaction(number, nullptr, &action);
    return action.sa_handler == SIG_DFL ? "default" : action.sa_handler == SIG_IGN ? "ignored" : "caught";
}

void SetAction(int number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigaction(number, &action, nullptr);
}

// Whether one of the boxes below is open now.
bool boxOpen = false;

// Boxes that stay open as modal boxes do, each in an event loop of its own,
// once the script has no answer left for them; a box whose loop ends
// without an answer is dismissed, as a real box that an exit of every loop
// ends is: Cancel, no file, the text as offered. No person is waited for:
// the signal that the test raises inside the box's loop ends it.
class WaitingBoxes : public ScriptedDialogs {
public:
    explicit WaitingBoxes(DialogScript& script) : ScriptedDialogs(script), script(script) {}
    void message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon) override
    {
        wait();
        ScriptedDialogs::message(parent, text, caption, icon);
    }
    QString input(QWidget* parent, const QString& caption, const QString& prompt, const QString& text) override
    {
        if (script.answers.isEmpty())
            wait();
        return ScriptedDialogs::input(parent, caption, prompt, text);
    }
    TAnswer ask(QWidget* parent, const QString& text, const QString& caption) override
    {
        if (script.replies.empty())
            wait();
        return ScriptedDialogs::ask(parent, text, caption);
    }
    std::optional<QString> openFile(QWidget* parent, const TFileDialog& dialog) override
    {
        if (script.choices.empty())
            wait();
        return ScriptedDialogs::openFile(parent, dialog);
    }
    std::optional<QString> saveFile(QWidget* parent, const TFileDialog& dialog) override
    {
        if (script.choices.empty())
            wait();
        return ScriptedDialogs::saveFile(parent, dialog);
    }

private:
    static void wait()
    {
        boxOpen = true;
        QEventLoop box;
        box.exec();
        boxOpen = false;
    }

    DialogScript& script;
};

} // namespace

class TestTermination : public WindowTest {
    Q_OBJECT

private:
    QString settings() const { return path("mirvalto.ini"); }
    QString sheet() const { return path("sheet.mv"); }

    struct Ending {
        int status;      // of the program's loop
        bool boxWasUp;   // a modal box was open when the signal came
        bool boxStuck;   // the box outlived the signal, and the test closed it
    };

    // Runs the program's own loop, as main does, with the signals wired as
    // main wires them; `command` runs first, and `signalNumber` is raised as
    // soon as the box it opens is up (at once when it opens none). A box that
    // the signal leaves open is ended after two minutes, which fails the test.
    Ending endBySignal(const std::function<void()>& command, int signalNumber)
    {
        TTerminationSignals termination;
        connect(&termination, &TTerminationSignals::received, window, &TfMain::closeOnSignal);
        Ending ending{-1, false, false};
        if (command)
            QTimer::singleShot(0, window, command);
        // Queued after the command: a box's loop runs it while the box is open.
        QTimer::singleShot(0, window, [&] {
            ending.boxWasUp = boxOpen;
            raise(signalNumber);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&] {
            ending.boxStuck = true;
            QCoreApplication::exit(-1);
        });
        watchdog.start(120'000);
        ending.status = QApplication::exec();
        return ending;
    }

    QStringList filesInFolder() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void init()
    {
        // As the program finds them when started by a shell that leaves them be.
        for (const int number : Signals)
            SetAction(number, SIG_DFL);
        QFile::remove(settings());
        QDir::setCurrent(folder.path());
        write(sheet(), "A = 1");
    }
    void cleanup()
    {
        if (window)
            DeleteScriptedWindow(window);
        for (const int number : Signals)
            SetAction(number, SIG_DFL);
    }

    void eachSignalReachesTheWindowsThreadOnce_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void eachSignalReachesTheWindowsThreadOnce()
    {
        QFETCH(int, number);
        auto termination = std::make_unique<TTerminationSignals>();
        for (const int caught : Signals)
            QCOMPARE(ActionOf(caught), "caught");
        QSignalSpy received(termination.get(), &TTerminationSignals::received);
        raise(number);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 60'000);
        QCOMPARE(received[0][0].toInt(), number);
        // The next one of any of the three ends the program.
        for (const int caught : Signals)
            QCOMPARE(ActionOf(caught), "default");
        termination.reset();
        for (const int caught : Signals)
            QCOMPARE(ActionOf(caught), "default");
    }

    // A program started by nohup, or in the background by a shell that is not
    // interactive, was meant not to end by that signal.
    void aSignalIgnoredAtStartStaysIgnored()
    {
        SetAction(SIGHUP, SIG_IGN);
        auto termination = std::make_unique<TTerminationSignals>();
        QCOMPARE(ActionOf(SIGHUP), "ignored");
        QSignalSpy received(termination.get(), &TTerminationSignals::received);
        raise(SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 60'000);
        QCOMPARE(ActionOf(SIGHUP), "ignored");
        QCOMPARE(ActionOf(SIGTERM), "default");
        termination.reset();
        QCOMPARE(ActionOf(SIGHUP), "ignored");
        QCOMPARE(ActionOf(SIGINT), "default");
    }

    // A modified worksheet, then a command that opens a box, or none; the
    // signal comes while the box is open. Every loop ends: the box answers
    // as if cancelled, so nothing is saved, opened or replaced, and the
    // window keeps its placement as a close does.
    void closesAskingNothingAndSavingNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<TAnswer>>("replies"); // the questions answered before the box
        QTest::newRow("no box open") << "" << QList<TAnswer>{};
        QTest::newRow("the question of New") << "new" << QList<TAnswer>{};
        QTest::newRow("the question of a close") << "close" << QList<TAnswer>{};
        QTest::newRow("the save dialog after Yes") << "new" << QList<TAnswer>{TAnswer::Yes};
        QTest::newRow("the open dialog after No") << "open" << QList<TAnswer>{TAnswer::No};
        QTest::newRow("the go-to box") << "go to" << QList<TAnswer>{};
        QTest::newRow("the about box") << "about" << QList<TAnswer>{};
    }
    void closesAskingNothingAndSavingNothing()
    {
        QFETCH(QString, command);
        QFETCH(QList<TAnswer>, replies);
        window = OpenScriptedWindow<WaitingBoxes>(script, TStartup{{"mirvalto", sheet()}, settings(), {}});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->mEditor->setFocus();
        QTest::keyClicks(window->mEditor, "X");
        const int caret = window->mEditor->textCursor().position();
        for (const TAnswer reply : replies)
            script.replies.push_back(reply);
        const QMap<QString, QAction*> commands{{"new", window->mnuNew}, {"open", window->mnuOpen},
                                               {"go to", window->mnuGoTo}, {"about", window->mnuAbout}};
        const std::function<void()> run = command.isEmpty() ? std::function<void()>()
                                          : command == "close" ? std::function<void()>([this] { window->close(); })
                                                               : [action = commands[command]] { action->trigger(); };

        const Ending ending = endBySignal(run, SIGTERM);

        QVERIFY2(!ending.boxStuck, "the box stayed open after the signal");
        QCOMPARE(ending.status, 128 + SIGTERM);
        QCOMPARE(ending.boxWasUp, !command.isEmpty());
        // The question of New, Open or a close, real or answered, and no other.
        const bool replacesOrCloses = command == "new" || command == "open" || command == "close";
        QCOMPARE(script.questions.size(), qsizetype(replacesOrCloses ? 1 : 0));
        QCOMPARE(window->mEditor->toPlainText(), QStringLiteral("XA = 1"));
        QCOMPARE(window->mEditor->textCursor().position(), caret);
        QVERIFY(modified());
        QCOMPARE(filesInFolder(), QStringList({"mirvalto.ini", "sheet.mv"}));
        QCOMPARE(ReadBytes(sheet()), QByteArray("A = 1"));
        const QByteArray placement = ReadBytes(settings());
        QVERIFY2(placement.startsWith("[MainForm]\n") && placement.contains("\nWidth=") &&
                     placement.contains("\nState=0\n"),
                 placement.constData());
    }
};

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
