// The recovery files across real programs, which the suite starts and kills:
// the text of a program killed comes back at the next start under its
// document's name; a running program's file is offered to no other; Keep
// leaves the files for the next start and Discard removes them; a kill in
// the middle of a write leaves the old text or the new one, whole; and
// SIGTERM writes the text that the pause in typing has not yet written.
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

#include "tests/window/RecoveryGenerationText.h"
#include "tests/window/WindowFixture.h"
#include "window/recovery/RecoveryFile.h"

namespace {

// Only a program that never gets there is waited for this long.
constexpr int Patience = 120'000;
// The kills of a writing program; fewer under a slow tool, as the build sets.
constexpr int KillRounds = 300;
// The longest wait, in milliseconds, between a first write and the kill:
// some writes' length, so that kills land before, inside and after writes.
constexpr int LongestKillDelay = 40;

const QString UntitledName = QStringLiteral("Безымянный.mv");

// The rest of the program's next line that starts with `word` and a blank,
// or nothing once it has ended without one.
std::optional<QByteArray> LineAfter(QProcess& program, const QByteArray& word)
{
    for (;;) {
        while (program.canReadLine()) {
            const QByteArray line = program.readLine().chopped(1);
            if (line.startsWith(word + ' '))
                return line.mid(word.size() + 1);
            if (line.startsWith("failed"))
                qWarning("%s", line.constData());
        }
        if (program.state() == QProcess::NotRunning || !program.waitForReadyRead(Patience))
            if (!program.canReadLine())
                return std::nullopt;
    }
}

// The report on the program's next line that starts with `word`.
std::optional<QJsonObject> ReportAfter(QProcess& program, const QByteArray& word)
{
    const std::optional<QByteArray> line = LineAfter(program, word);
    if (!line)
        return std::nullopt;
    return QJsonDocument::fromJson(*line).object();
}

// The texts each box of an offer listed, as "name|path".
QList<QStringList> Listed(const QJsonObject& offer)
{
    QList<QStringList> boxes;
    for (const QJsonValue& box : offer["offers"].toArray()) {
        QStringList texts;
        for (const QJsonValue& text : box.toArray())
            texts << text["name"].toString() + u'|' + text["path"].toString();
        boxes << texts;
    }
    return boxes;
}

void Kill(QProcess& program)
{
    program.kill();
    program.waitForFinished(Patience);
}

// Whether the program, its input closed, ends with status 0 of its own accord.
bool EndsCleanly(QProcess& program)
{
    program.closeWriteChannel();
    return program.waitForFinished(Patience) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

// The name a program's files share: "ID" of "ID.recovery" and "ID.lock".
QString BaseName(const QString& file)
{
    return file.section(u'.', 0, 0);
}

// Whether `entry` is what a replacement of `file` cut short leaves:
// "FILE.XXXXXX", six ASCII letters, the name QSaveFile writes under where
// there are no unnamed files, and links its unnamed file as before the rename.
bool IsReplacementLeftover(const QString& entry, const QString& file)
{
    const QStringView suffix = QStringView(entry).sliced(std::min(entry.size(), file.size() + 1));
    return entry.startsWith(file + u'.') && suffix.size() == 6 &&
           std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isLetter() && c.unicode() < 128; });
}

// The content of the recovery file at `path`, when it reads as one.
std::optional<TRecoveryContent> ReadContent(const QString& path)
{
    auto read = ReadRecoveryFile(path);
    if (auto* content = std::get_if<TRecoveryContent>(&read))
        return std::move(*content);
    return std::nullopt;
}

// What the kills of a writing program found, for the suite's output.
struct TKillCounts {
    int rounds = 0;
    int insideWrites = 0; // the last line was a write's "before"
    int oldText = 0;      // of those, the file held the write's old text
    int newText = 0;      // or its new one
    int leftovers = 0;    // "NAME.XXXXXX" of a replacement cut short
    int failures = 0;
};

} // namespace

class TestRecoveryProcesses : public QObject {
    Q_OBJECT

private:
    QTemporaryDir scratch;

    QString recoveryFolder() const { return scratch.filePath("recovery"); }
    QString sheet() const { return scratch.filePath("sheet.mv"); }
    QString inFolder(const QString& name) const { return QDir(recoveryFolder()).filePath(name); }
    QStringList entries() const
    {
        return QDir(recoveryFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                QDir::Name);
    }

    std::unique_ptr<QProcess> start(const QStringList& arguments) const
    {
        auto program = std::make_unique<QProcess>();
        program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program->setProcessEnvironment(environment);
        program->start(RECOVERY_CHILD, arguments);
        return program;
    }
    std::unique_ptr<QProcess> startTyping(const QString& keys, const QString& file = {}) const
    {
        QStringList arguments{"type", recoveryFolder(), keys};
        if (!file.isEmpty())
            arguments << file;
        return start(arguments);
    }
    std::unique_ptr<QProcess> startOffer(const QString& decision) const
    {
        return start({"offer", recoveryFolder(), decision});
    }
    // What a program's offer showed and left, once it has ended cleanly.
    std::optional<QJsonObject> offerOnce(const QString& decision) const
    {
        const auto offering = startOffer(decision);
        const std::optional<QJsonObject> offer = ReportAfter(*offering, "offered");
        if (!EndsCleanly(*offering))
            return std::nullopt;
        return offer;
    }

    // One kill of a writing program, and what its folder then held, counted.
    void killWhileWriting(int delay, TKillCounts& counts);

private slots:
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        QVERIFY(WriteBytes(sheet(), "A = 1"));
    }
    void init() { QVERIFY(QDir(recoveryFolder()).removeRecursively()); }

    // The program is killed once its text is in its recovery file; the next
    // one's box offers that text under the document's name, and the window
    // takes it up as the document with its changes not saved. The file
    // becomes the new program's own, under a name of its own.
    void aKilledProgramsTextComesBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name"); // in the box and the title
        QTest::addColumn<QString>("text"); // once typed
        QTest::newRow("untitled") << "" << UntitledName << "Б = 2; ";
        QTest::newRow("a file") << sheet() << "sheet.mv" << "Б = 2; A = 1";
    }
    void aKilledProgramsTextComesBack()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, text);
        const QDateTime started = QDateTime::currentDateTimeUtc();
        const auto typing = startTyping("Б = 2; ", file);
        const std::optional<QJsonObject> typed = ReportAfter(*typing, "typed");
        QVERIFY(typed);
        QCOMPARE((*typed)["text"].toString(), text);
        const std::optional<QByteArray> written = LineAfter(*typing, "written");
        QVERIFY(written);
        Kill(*typing);
        const QDateTime killed = QDateTime::currentDateTimeUtc();
        const QString killedOnes = BaseName(QString::fromUtf8(*written));
        QCOMPARE(entries(), QStringList({killedOnes + ".lock", killedOnes + ".recovery"}));

        const auto offering = startOffer("Recover");
        const std::optional<QJsonObject> offer = ReportAfter(*offering, "offered");
        QVERIFY(offer);
        const QStringList whileRunning = entries();
        const std::optional<TRecoveryContent> adopted =
            whileRunning.size() == 2 ? ReadContent(inFolder(whileRunning[1])) : std::nullopt;
        QVERIFY(EndsCleanly(*offering));

        QCOMPARE(Listed(*offer), QList<QStringList>({{name + u'|' + file}}));
        const QDateTime time = QDateTime::fromString(
            (*offer)["offers"].toArray().at(0).toArray().at(0).toObject()["time"].toString(), Qt::ISODateWithMs);
        QVERIFY2(started <= time && time <= killed, qPrintable(time.toString(Qt::ISODateWithMs)));
        QCOMPARE((*offer)["messages"].toArray(), QJsonArray());
        QCOMPARE((*offer)["text"].toString(), text);
        QVERIFY((*offer)["modified"].toBool());
        QCOMPARE((*offer)["title"].toString(), (*typed)["title"].toString());
        QVERIFY2((*offer)["title"].toString().endsWith((file.isEmpty() ? name : file) + "*]"),
                 qPrintable((*offer)["title"].toString()));
        // One program's pair of files, not the killed one's.
        QCOMPARE(whileRunning.size(), 2);
        const QString ownName = BaseName(whileRunning[0]);
        QVERIFY(ownName != killedOnes);
        QCOMPARE(whileRunning, QStringList({ownName + ".lock", ownName + ".recovery"}));
        QVERIFY(adopted);
        QCOMPARE(adopted->text, text);
        QCOMPARE(adopted->documentPath, file);
    }

    // A program that runs holds its file: another's start leaves it be, and
    // finds it once the first has been killed.
    void aRunningProgramsFileIsOfferedToNoOther()
    {
        const auto typing = startTyping("B = 2");
        const std::optional<QByteArray> written = LineAfter(*typing, "written");
        QVERIFY(written);
        const QStringList held = entries();
        const QByteArray bytes = ReadBytes(inFolder(QString::fromUtf8(*written)));

        const std::optional<QJsonObject> beside = offerOnce("Recover");
        QVERIFY(beside);
        QCOMPARE(Listed(*beside), QList<QStringList>());
        QCOMPARE((*beside)["text"].toString(), QString());
        QVERIFY(!(*beside)["modified"].toBool());
        QCOMPARE(entries(), held);
        QCOMPARE(ReadBytes(inFolder(QString::fromUtf8(*written))), bytes);

        Kill(*typing);
        const std::optional<QJsonObject> after = offerOnce("Keep");
        QVERIFY(after);
        QCOMPARE(Listed(*after), QList<QStringList>({{UntitledName + u'|'}}));
    }

    // Keep leaves the files as they were, so that the next start offers
    // them again; Discard removes them, file and lock.
    void keepLeavesTheFilesDiscardRemovesThem()
    {
        const auto typing = startTyping("B = 2");
        const std::optional<QByteArray> written = LineAfter(*typing, "written");
        QVERIFY(written);
        Kill(*typing);
        const QStringList left = entries();
        const QByteArray bytes = ReadBytes(inFolder(QString::fromUtf8(*written)));
        const QList<QStringList> offered{{UntitledName + u'|'}};

        const std::optional<QJsonObject> kept = offerOnce("Keep");
        QVERIFY(kept);
        QCOMPARE(Listed(*kept), offered);
        QCOMPARE((*kept)["text"].toString(), QString());
        QVERIFY(!(*kept)["modified"].toBool());
        QCOMPARE(entries(), left);
        QCOMPARE(ReadBytes(inFolder(QString::fromUtf8(*written))), bytes);

        const std::optional<QJsonObject> discarded = offerOnce("Discard");
        QVERIFY(discarded);
        QCOMPARE(Listed(*discarded), offered);
        QCOMPARE((*discarded)["text"].toString(), QString());
        QCOMPARE(entries(), QStringList());

        const std::optional<QJsonObject> none = offerOnce("Recover");
        QVERIFY(none);
        QCOMPARE(Listed(*none), QList<QStringList>());
    }

    // Kills at random moments of a program that writes its recovery file
    // over and over: each time the file is there and holds one whole text,
    // the last one written or the one being written, and beside it nothing
    // but its lock and perhaps the replacement cut short, which a later
    // write removes.
    void aKillWhileWritingLeavesOneWholeText()
    {
        bool given = false;
        const int rounds = qEnvironmentVariableIntValue("MIRVALTO_KILL_ROUNDS", &given);
        const quint32 seed = QRandomGenerator::system()->generate();
        QRandomGenerator random(seed);
        TKillCounts counts;
        for (int round = 0; round < (given ? rounds : KillRounds); ++round) {
            QVERIFY(QDir(recoveryFolder()).removeRecursively());
            killWhileWriting(random.bounded(LongestKillDelay + 1), counts);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("seed %u: %d rounds, %d kills inside a write (old text %d, new text %d), %d leftovers, %d failures",
              seed, counts.rounds, counts.insideWrites, counts.oldText, counts.newText, counts.leftovers,
              counts.failures);
        QCOMPARE(counts.failures, 0);
    }

    // A signal that comes before the pause in typing has written the text
    // writes it on the way out, and the program ends as that signal's
    // status says; the next start offers the text.
    void sigtermWritesTheTextNotYetWritten()
    {
        const auto typing = startTyping("Б = 2; ", sheet());
        const std::optional<QJsonObject> typed = ReportAfter(*typing, "typed");
        QVERIFY(typed);
        typing->terminate();
        const std::optional<QByteArray> received = LineAfter(*typing, "signal");
        QVERIFY(received);
        QVERIFY(typing->waitForFinished(Patience));
        if (!received->endsWith(" recovery-files 0"))
            QSKIP("the pause in typing wrote the file before the signal came");
        QCOMPARE(*received, QByteArray("15 recovery-files 0"));
        QCOMPARE(typing->exitStatus(), QProcess::NormalExit);
        QCOMPARE(typing->exitCode(), 128 + SIGTERM);

        const QStringList left = entries();
        QCOMPARE(left.size(), 2);
        QVERIFY(left[1].endsWith(".recovery"));
        const std::optional<TRecoveryContent> content = ReadContent(inFolder(left[1]));
        QVERIFY(content);
        QCOMPARE(content->text, QStringLiteral("Б = 2; A = 1"));
        QCOMPARE(content->documentPath, sheet());
        const std::optional<QJsonObject> offer = offerOnce("Keep");
        QVERIFY(offer);
        QCOMPARE(Listed(*offer), QList<QStringList>({{"sheet.mv|" + sheet()}}));
    }
};

void TestRecoveryProcesses::killWhileWriting(int delay, TKillCounts& counts)
{
    const auto writing = start({"write-loop", recoveryFolder()});
    QVERIFY(LineAfter(*writing, "after"));
    QThread::msleep(delay);
    Kill(*writing);
    // The lines after the first write's: the last one says where the kill landed.
    const QList<QByteArray> lines = writing->readAllStandardOutput().split('\n');
    const QByteArray last = lines.size() > 1 ? lines[lines.size() - 2] : "after 1";
    const bool inside = last.startsWith("before ");
    const int generation = last.mid(last.indexOf(' ') + 1).toInt();

    const QStringList found = entries();
    const auto recovery = std::find_if(found.begin(), found.end(), [](const QString& entry) {
        return entry.endsWith(".recovery");
    });
    const QString recoveryName = recovery == found.end() ? QString() : *recovery;
    QStringList strays;
    for (const QString& entry : found) {
        if (entry == recoveryName || entry == BaseName(recoveryName) + ".lock")
            continue;
        if (IsReplacementLeftover(entry, recoveryName))
            ++counts.leftovers;
        else
            strays << entry;
    }
    const auto read = ReadRecoveryFile(inFolder(recoveryName));
    const auto* content = std::get_if<TRecoveryContent>(&read);
    const bool old = inside && content && content->text == RecoveryGenerationText(generation - 1);
    const bool fresh = content && content->text == RecoveryGenerationText(generation);
    ++counts.rounds;
    counts.insideWrites += inside;
    counts.oldText += old;
    counts.newText += inside && fresh;
    if ((!old && !fresh) || !strays.isEmpty()) {
        ++counts.failures;
        qWarning("killed %d ms after the first write, the last line \"%s\": the recovery file \"%s\" holds %s; "
                 "beside it: %s",
                 delay, last.constData(), qPrintable(recoveryName),
                 qPrintable(content ? "\"" + content->text.left(20) + "...\"" : "no text: " + std::get<QString>(read)),
                 qPrintable(strays.join(", ")));
    }
}

QTEST_MAIN(TestRecoveryProcesses)
#include "tst_recoveryprocesses.moc"
