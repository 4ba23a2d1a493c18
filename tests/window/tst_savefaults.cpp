// Saving onto a failing file system, from the window and to the settings
// file: a folder without write access, a full disk, a file-size limit, a
// target that is a folder and a link into a locked folder. In every case the
// old file stays whole, the window's error box names the file and the reason,
// and the document stays modified.
#include <QtTest>

#include <QApplication>
#include <QPlainTextEdit>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <functional>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "tests/window/FileModes.h"
#include "tests/window/WindowFixture.h"
#include "window/FileReplace.h"
#include "window/settings/IniFile.h"

namespace {

enum class Fault { ReadOnlyFolder, FullDisk, FileSizeLimit, FolderTarget, LinkIntoLockedFolder };

// What lies beside a file when it is saved: what a save of it that was killed
// left, as it was or changed, or a file of the user's.
enum class Beside { KilledSave, KilledSaveOfAnotherFile, UsersFile, LinkToALeftover, LongerSuffix, OtherOwner };

// Gives the process mounts of its own, so that a small disk mounted by a test
// is seen by nothing else. Empty on success, else why not.
QString MakeMountsPrivate()
{
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

QString mountProblem;

// Replaces `path` with `bytes` in a child process that the kernel kills as it
// renames the new file over the old one: what a kill at that moment leaves.
// False when the child was not killed so.
bool ReplaceKilledAtRename(const QString& path, const QByteArray& bytes)
{
    const pid_t child = fork();
    if (child == 0) {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        };
        const sock_fprog program{sizeof filter / sizeof filter[0], filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            _exit(2);
        ReplaceFileContents(path, bytes);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

// Sets the time a file or link was last changed `seconds` back.
bool MakeOlder(const QString& file, int seconds)
{
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// What `action` writes to standard error.
QByteArray StandardErrorOf(const std::function<void()>& action)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "<not captured>";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    capture.seek(0);
    return capture.readAll();
}

QStringList FilesBeside(const QString& file)
{
    return QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestSaveFaults : public WindowTest {
    Q_OBJECT

private:
    QString faultFolder; // where the files live; the fault is made here
    QString locked;   // a folder without write access, for the link
    bool mounted = false;
    rlimit sizeLimit{};

    QString faultPath(const QString& name) const { return faultFolder + '/' + name; }

    // Mounts a small disk on the fault folder; false, with the reason in the
    // output, when this machine lets no test mount one.
    bool mountSmallDisk()
    {
        if (mountProblem.isEmpty() &&
            mount("tmpfs", QFile::encodeName(faultFolder).constData(), "tmpfs", 0, "size=64k") == 0)
            return mounted = true;
        qInfo("cannot make a full disk here (%s); the file-size limit stands in for it",
              qPrintable(mountProblem.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : mountProblem));
        return false;
    }

    // The old files, then the fault (a full disk is mounted first).
    void makeFault(Fault fault, const QByteArray& oldDocument, const QByteArray& oldSettings)
    {
        QVERIFY(WriteBytes(faultPath("start.mv"), oldDocument) && WriteBytes(faultPath("mirvalto.ini"), oldSettings) &&
                WriteBytes(locked + "/start.mv", oldDocument) && WriteBytes(locked + "/mirvalto.ini", oldSettings));
        QDir(faultFolder).mkdir("folder.mv");
        QDir(faultFolder).mkdir("folder.ini");
        WriteBytes(faultPath("folder.mv/kept"), "kept");
        WriteBytes(faultPath("folder.ini/kept"), "kept");
        QFile::link(locked + "/start.mv", faultPath("link.mv"));
        QFile::link(locked + "/mirvalto.ini", faultPath("link.ini"));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        switch (fault) {
        case Fault::ReadOnlyFolder:
            QFile::setPermissions(faultFolder, QFile::ReadOwner | QFile::ExeOwner);
            break;
        case Fault::FullDisk: {
            // Fill every block that is left.
            QFile filler(faultPath("filler"));
            const QByteArray block(4096, 'f');
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(block) == block.size()) {
            }
            break;
        }
        case Fault::FileSizeLimit: {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
            getrlimit(RLIMIT_FSIZE, &sizeLimit);
            rlimit small = sizeLimit;
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
            break;
        }
        case Fault::FolderTarget:
        case Fault::LinkIntoLockedFolder:
            break;
        }
    }

    // The fault made, or the test skipped where this machine cannot make it.
    bool prepare(Fault fault, const QByteArray& oldDocument, const QByteArray& oldSettings)
    {
        if (fault == Fault::FullDisk && !mountSmallDisk())
            return false;
        makeFault(fault, oldDocument, oldSettings);
        return true;
    }

    // The file the save goes to, and the file whose old bytes must stay.
    QString targetOf(Fault fault, const QString& suffix) const
    {
        switch (fault) {
        case Fault::FolderTarget:
            return faultPath("folder." + suffix);
        case Fault::LinkIntoLockedFolder:
            return faultPath("link." + suffix);
        default:
            return suffix == "mv" ? faultPath("start.mv") : faultPath("mirvalto.ini");
        }
    }
    QString keptOf(Fault fault, const QString& suffix) const
    {
        switch (fault) {
        case Fault::FolderTarget:
            return faultPath("folder." + suffix + "/kept");
        case Fault::LinkIntoLockedFolder:
            return locked + (suffix == "mv" ? "/start.mv" : "/mirvalto.ini");
        default:
            return targetOf(fault, suffix);
        }
    }

private slots:
    void initTestCase()
    {
        DropFileAccessOverride();
        // The check that the fault cases below can be made at all.
        QVERIFY2(FolderModesHold(folder.path()), "a folder's modes do not hold for this process");
    }

    void init()
    {
        static int round = 0;
        faultFolder = folder.filePath(QString("files%1").arg(++round));
        locked = folder.filePath(QString("locked%1").arg(round));
        QVERIFY(QDir(folder.path()).mkdir(QFileInfo(faultFolder).fileName()));
        QVERIFY(QDir(folder.path()).mkdir(QFileInfo(locked).fileName()));
        window = OpenScriptedWindow(script);
    }

    void cleanup()
    {
        DeleteScriptedWindow(window);
        if (sizeLimit.rlim_max != 0)
            setrlimit(RLIMIT_FSIZE, &sizeLimit);
        sizeLimit = {};
        if (mounted)
            umount(QFile::encodeName(faultFolder).constData());
        mounted = false;
        const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(faultFolder, writable);
        QFile::setPermissions(locked, writable);
    }

    void faults_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder without write access") << Fault::ReadOnlyFolder << "Permission denied";
        QTest::newRow("full disk") << Fault::FullDisk << "No space left on device";
        QTest::newRow("file-size limit") << Fault::FileSizeLimit << "File too large";
        QTest::newRow("target is a folder") << Fault::FolderTarget << "directory";
        QTest::newRow("link into a locked folder") << Fault::LinkIntoLockedFolder << "Permission denied";
    }

    void windowSaveFails_data() { faults_data(); }
    void windowSaveFails()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        // Larger than the file-size limit; the disk has no room for any of it.
        const QByteArray oldDocument = "A = 1 {" + QByteArray(6000, 'a') + "}";
        if (!prepare(fault, oldDocument, "[MainForm]\r\nTop=1\r\n"))
            QSKIP("no full disk on this machine");
        if (QTest::currentTestFailed())
            return;
        const QString target = targetOf(fault, "mv");
        const QString kept = keptOf(fault, "mv");
        const QByteArray keptBytes = ReadBytes(kept);
        const QStringList filesBefore = FilesBeside(kept);
        window->mEditor->setPlainText(QString::fromLatin1(oldDocument));
        window->mEditor->insertPlainText("X = 2; " + QString(6000, u'b'));
        QVERIFY(modified());

        script.choices.push_back(target);
        window->mnuSaveAs->trigger();

        QCOMPARE(ReadBytes(kept), keptBytes);
        QVERIFY(modified());
        QVERIFY(window->windowTitle().endsWith("*]"));
        QCOMPARE(script.messages.size(), 1u);
        const Shown& box = script.messages[0];
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY2(box.text.contains("«" + target + "»") && box.text.contains(reason, Qt::CaseInsensitive),
                 qPrintable(box.text));
        QCOMPARE(FilesBeside(kept), filesBefore); // no temporary file left behind
    }

    void settingsUpdateFails_data() { faults_data(); }
    void settingsUpdateFails()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        const QByteArray oldSettings = "; " + QByteArray(6000, 's') + "\r\n[MainForm]\r\nTop=1\r\n";
        if (!prepare(fault, "A = 1", oldSettings))
            QSKIP("no full disk on this machine");
        if (QTest::currentTestFailed())
            return;
        const QString kept = keptOf(fault, "ini");
        // A folder that takes no new file has a writable settings file
        // written in place (the settings file's own suite); here the file
        // refuses too.
        if (fault == Fault::ReadOnlyFolder || fault == Fault::LinkIntoLockedFolder)
            QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner));
        const QByteArray keptBytes = ReadBytes(kept);
        TIniFile settings(targetOf(fault, "ini"));
        settings.WriteInteger("MainForm", "Top", 250);
        const TIniUpdate update = settings.UpdateFile();
        QVERIFY(!update);
        QVERIFY2(update.failure.contains(reason, Qt::CaseInsensitive), qPrintable(update.failure));
        QCOMPARE(ReadBytes(kept), keptBytes);
    }

    // A closing window shows no box, and a settings file it cannot write
    // keeps it open no longer: it closes, and standard error has one line
    // that names the file and the reason.
    void unsavedSettingsGoToStandardError()
    {
        const QString settingsFile = locked + "/mirvalto.ini";
        const QByteArray oldSettings = "[MainForm]\r\nTop=1\r\n";
        QVERIFY(WriteBytes(settingsFile, oldSettings));
        QVERIFY(QFile::setPermissions(settingsFile, QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        DeleteScriptedWindow(window);
        window = OpenScriptedWindow(script, TStartup{{"mirvalto"}, settingsFile, {}});
        const QByteArray written = StandardErrorOf([this] { QVERIFY(window->close()); });
        QCOMPARE(QString::fromUtf8(written), "mirvalto: настройки не сохранены в «" + settingsFile + "»: Permission denied\n");
        QVERIFY(!window->isVisible());
        QCOMPARE(script.messages.size(), 0u);
        QCOMPARE(ReadBytes(settingsFile), oldSettings);
    }

    // A save killed after it linked its new file and before it renamed it
    // leaves the file: the next save of that file removes it once a minute
    // old, and nothing else.
    void leftoversOfKilledSaves_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<Beside>("beside");
        QTest::addColumn<bool>("aged");
        QTest::addColumn<bool>("removed");
        QTest::newRow("worksheet, a killed save's leftover") << "start.mv" << Beside::KilledSave << true << true;
        QTest::newRow("settings, a killed write's leftover") << "mirvalto.ini" << Beside::KilledSave << true << true;
        QTest::newRow("younger than a minute") << "start.mv" << Beside::KilledSave << false << false;
        QTest::newRow("another file's leftover") << "start.mv" << Beside::KilledSaveOfAnotherFile << true << false;
        QTest::newRow("a user's file of that pattern") << "start.mv" << Beside::UsersFile << true << false;
        QTest::newRow("a link named as a leftover, to one") << "start.mv" << Beside::LinkToALeftover << true << false;
        QTest::newRow("a longer suffix") << "start.mv" << Beside::LongerSuffix << true << false;
        QTest::newRow("another user's") << "start.mv" << Beside::OtherOwner << true << false;
    }
    void leftoversOfKilledSaves()
    {
        QFETCH(QString, saved);
        QFETCH(Beside, beside);
        QFETCH(bool, aged);
        QFETCH(bool, removed);
        if (beside == Beside::OtherOwner && geteuid() != 0)
            QSKIP("only root can give a file to another user");
        const QString target = faultPath(saved);
        QVERIFY(WriteBytes(target, "[MainForm]\nTop=1\n") && WriteBytes(faultPath("other.mv"), "A = 1"));
        if (removed && setxattr(QFile::encodeName(target).constData(), "user.mirvalto.probe", "", 0, 0) != 0)
            QSKIP("this file system keeps no attributes of users, so no leftover is marked as ours");
        removexattr(QFile::encodeName(target).constData(), "user.mirvalto.probe");
        const QStringList before = FilesBeside(target);
        if (beside == Beside::UsersFile)
            QVERIFY(WriteBytes(target + ".backup", "mine"));
        else
            QVERIFY(ReplaceKilledAtRename(beside == Beside::KilledSaveOfAnotherFile ? faultPath("other.mv") : target,
                                          "[MainForm]\nTop=2\n"));
        QStringList added = FilesBeside(target);
        for (const QString& name : before)
            added.removeOne(name);
        QCOMPARE(added.size(), 1);
        QString leftover = faultPath(added[0]);
        if (beside != Beside::UsersFile) // six ASCII letters, as QSaveFile names its new file
            QVERIFY2(QRegularExpression("^(" + saved + "|other\\.mv)\\.[A-Za-z]{6}$").match(added[0]).hasMatch(),
                     qPrintable(added[0]));
        switch (beside) {
        case Beside::LinkToALeftover:
            QVERIFY(QDir(faultFolder).mkdir("elsewhere"));
            QVERIFY(QFile::rename(leftover, faultPath("elsewhere/kept")));
            QVERIFY(QFile::link(faultPath("elsewhere/kept"), leftover));
            break;
        case Beside::LongerSuffix:
            QVERIFY(QFile::rename(leftover, leftover + "x"));
            leftover += "x";
            break;
        case Beside::OtherOwner:
            QCOMPARE(lchown(QFile::encodeName(leftover).constData(), 65534, 65534), 0);
            break;
        default:
            break;
        }
        if (aged)
            QVERIFY(MakeOlder(leftover, 120));
        QStringList expected = FilesBeside(target);
        if (removed)
            expected.removeOne(QFileInfo(leftover).fileName());

        if (saved.endsWith(".mv")) {
            window->mEditor->setPlainText("B = 2");
            script.choices.push_back(target);
            window->mnuSaveAs->trigger();
            QVERIFY2(script.messages.empty(), script.messages.empty() ? "" : qPrintable(script.messages[0].text));
            QCOMPARE(ReadBytes(target), QByteArray("B = 2"));
        } else {
            TIniFile settings(target);
            settings.WriteInteger("MainForm", "Top", 3);
            QVERIFY(settings.UpdateFile());
            QCOMPARE(ReadBytes(target), QByteArray("[MainForm]\nTop=3\n"));
        }
        QCOMPARE(FilesBeside(target), expected);
    }

    void saveThroughALinkWritesItsTarget()
    {
        QVERIFY(WriteBytes(locked + "/start.mv", "A = 1"));
        QVERIFY(QFile::link(locked + "/start.mv", faultPath("link.mv")));
        window->mEditor->setPlainText("B = 2");
        script.choices.push_back(faultPath("link.mv"));
        window->mnuSaveAs->trigger();
        QVERIFY2(script.messages.empty(), script.messages.empty() ? "" : qPrintable(script.messages[0].text));
        QVERIFY(QFileInfo(faultPath("link.mv")).isSymLink());
        QCOMPARE(ReadBytes(locked + "/start.mv"), QByteArray("B = 2"));
        QVERIFY(!modified());
    }
};

int main(int argc, char** argv)
{
    // Before any thread starts.
    mountProblem = MakeMountsPrivate();
    QApplication application(argc, argv);
    TestSaveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefaults.moc"
