// The program the recovery suite starts and kills: the real window, or the
// real recovery store, in one of three modes, each telling the suite on its
// standard output, one line at a time, how far it has got.
//
//   type FOLDER TEXT [FILE]   the window on FILE (or untitled) keeping its text
//                             in FOLDER: TEXT typed into the editor, then
//                             "typed JSON" (the editor's text, whether it is
//                             modified, the window's title); "written NAME"
//                             once its recovery file NAME is there with that
//                             text; on SIGTERM, SIGINT or SIGHUP, before the
//                             window handles it, "signal NUMBER recovery-files
//                             COUNT" (the recovery files then in FOLDER). Runs
//                             until a signal ends it.
//   offer FOLDER DECISION     the window, whose offer at start is answered
//                             Recover (the first text), Discard or Keep; then
//                             "offered JSON" (what the boxes showed, what the
//                             window holds), and it ends with status 0 once its
//                             standard input closes.
//   write-loop FOLDER         no window: RecoveryGenerationText(1), (2), ...
//                             written through the store, each between a line
//                             "before N" and a line "after N", until killed.
//
// The window's settings file is "mirvalto.ini" beside FOLDER; its boxes are
// scripted, so none waits for a person.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

#include "tests/window/RecoveryGenerationText.h"
#include "tests/window/WindowFixture.h"
#include "window/recovery/RecoveryFile.h"
#include "window/recovery/RecoveryStore.h"
#include "window/TerminationSignals.h"

namespace {

// A line to the suite, on its way at once: a kill may follow.
void Say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Say(const QByteArray& word, const QJsonObject& report)
{
    Say(word + ' ' + QJsonDocument(report).toJson(QJsonDocument::Compact));
}

QStringList RecoveryFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files | QDir::Hidden, QDir::Name);
}

TStartup StartupIn(const QString& folder, const QString& file)
{
    QStringList arguments{QStringLiteral("mirvalto")};
    if (!file.isEmpty())
        arguments << file;
    return TStartup{arguments, QFileInfo(folder).dir().filePath(QStringLiteral("mirvalto.ini")), {}, folder};
}

QJsonObject WindowReport(const TfMain& window)
{
    return {{"text", window.mEditor->toPlainText()},
            {"modified", window.mEditor->document()->isModified()},
            {"title", window.windowTitle()}};
}

int Type(int argc, char** argv, const QString& folder, const QString& keys, const QString& file)
{
    QApplication application(argc, argv);
    DialogScript script;
    TfMain* window = OpenScriptedWindow(script, StartupIn(folder, file));
    // Wired as the program wires them, with the count of files taken first.
    TTerminationSignals termination;
    QObject::connect(&termination, &TTerminationSignals::received, window, [&](int number) {
        Say(QStringLiteral("signal %1 recovery-files %2").arg(number).arg(RecoveryFiles(folder).size()).toUtf8());
    });
    QObject::connect(&termination, &TTerminationSignals::received, window, &TfMain::closeOnSignal);
    if (!QTest::qWaitForWindowActive(window)) {
        Say("failed: the window did not become active");
        DeleteScriptedWindow(window);
        return 1;
    }
    const QStringList before = RecoveryFiles(folder);
    window->mEditor->setFocus();
    TypeKeys(window->mEditor, keys);
    Say("typed", WindowReport(*window));
    const QString typed = window->mEditor->toPlainText();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (const QString& name : RecoveryFiles(folder)) {
            const auto read = ReadRecoveryFile(QDir(folder).filePath(name));
            const auto* content = std::get_if<TRecoveryContent>(&read);
            if (!before.contains(name) && content && content->text == typed) {
                Say("written " + name.toUtf8());
                poll.stop();
                return;
            }
        }
    });
    poll.start(10);
    const int status = QApplication::exec();
    DeleteScriptedWindow(window);
    return status;
}

QJsonArray BoxesReport(const DialogScript& script)
{
    QJsonArray boxes;
    for (const QList<TRecoverableText>& offer : script.offers) {
        QJsonArray texts;
        for (const TRecoverableText& text : offer)
            texts.append(QJsonObject{{"name", text.name}, {"path", text.path},
                                     {"time", text.time.toUTC().toString(Qt::ISODateWithMs)}});
        boxes.append(texts);
    }
    return boxes;
}

int Offer(int argc, char** argv, const QString& folder, const QString& decision)
{
    const QMap<QString, TRecoveryChoice> decisions{{"Recover", {TRecoveryAction::Recover, 0}},
                                                   {"Discard", {TRecoveryAction::Discard, 0}},
                                                   {"Keep", {TRecoveryAction::Keep, 0}}};
    if (!decisions.contains(decision)) {
        Say("failed: no decision " + decision.toUtf8());
        return 2;
    }
    QApplication application(argc, argv);
    DialogScript script;
    TfMain* window = OpenScriptedWindow(script, StartupIn(folder, {}));
    script.decisions.push_back(decisions[decision]);
    // Posted after the window's own offer, so it runs once the offer has.
    QTimer::singleShot(0, window, [&] {
        QJsonObject report = WindowReport(*window);
        report["offers"] = BoxesReport(script);
        QJsonArray messages;
        for (const Shown& shown : script.messages)
            messages.append(shown.text);
        report["messages"] = messages;
        Say("offered", report);
        // Not quit(), which first closes the window: a modified one would ask.
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    // The folder stays as the offer left it while the suite looks.
    for (std::string line; std::getline(std::cin, line);) {
    }
    DeleteScriptedWindow(window);
    return 0;
}

int WriteLoop(const QString& folder)
{
    TRecoveryStore store(folder);
    for (int generation = 1;; ++generation) {
        const QByteArray bytes =
            RecoveryFileBytes({{}, QDateTime::currentDateTimeUtc(), RecoveryGenerationText(generation)});
        Say("before " + QByteArray::number(generation));
        if (const QString failure = store.write(bytes); !failure.isEmpty()) {
            Say("failed: " + failure.toUtf8());
            return 1;
        }
        Say("after " + QByteArray::number(generation));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto argument = [&](int index) { return argc > index ? QString::fromLocal8Bit(argv[index]) : QString(); };
    if (mode == "type" && (argc == 4 || argc == 5))
        return Type(argc, argv, argument(2), argument(3), argument(4));
    if (mode == "offer" && argc == 4)
        return Offer(argc, argv, argument(2), argument(3));
    if (mode == "write-loop" && argc == 3)
        return WriteLoop(argument(2));
    std::fputs("usage: recovery_child type FOLDER TEXT [FILE] | offer FOLDER DECISION | write-loop FOLDER\n", stderr);
    return 2;
}
