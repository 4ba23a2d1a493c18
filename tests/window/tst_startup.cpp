// Start-up from the command line and the settings file, the placement written
// at close, and the Exit, Readme and About commands.
#include <QtTest>

#include <QListView>
#include <QPlainTextEdit>

#include <climits>
#include <cstdio>

#include "engine/LemmPars.h"
#include "tests/window/WindowFixture.h"
#include "window/document/RecentFiles.h"
#include "window/results/ResultsModel.h"

namespace {

// Answers as scripted, but shows each message box for real, owned by the
// window, for as long as it takes to appear: a box of the start-up then does
// to the hidden window what the real one does.
class ShownBoxes : public ScriptedDialogs {
public:
    using ScriptedDialogs::ScriptedDialogs;
    // The base class takes the call first, so the box is recorded in the script before it is
    // shown. QVERIFY returns only from this function when the box does not appear: the test is
    // marked as failed, but the start-up that asked for the box goes on.
    void message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon) override
    {
        ScriptedDialogs::message(parent, text, caption, icon);
        // show() does not block as exec() would, so nobody has to press the button. The box lives
        // on the stack and is gone at the end of the function, before the window that is its
        // parent.
        QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
    }
};

// The settings file that holds this placement, in the normal state.
QByteArray PlacementFile(qint64 left, qint64 top, qint64 width, qint64 height)
{
    // The file lists Top before Left while the parameters come as left, top, so top fills %1 and
    // left fills %2. Tests also compare this text byte for byte with what close writes, so the key
    // order and the line ends matter.
    return QStringLiteral("[MainForm]\nTop=%1\nLeft=%2\nWidth=%3\nHeight=%4\nState=0\n")
        .arg(top).arg(left).arg(width).arg(height).toUtf8();
}

QByteArray PlacementFile(const QRect& bounds)
{
    return PlacementFile(bounds.left(), bounds.top(), bounds.width(), bounds.height());
}

} // namespace

// Each test prepares files in the fixture's folder, calls start(), and then checks the window, the
// log and what the script recorded. Settings and worksheets must be written before start(), and
// the settings file is compared only after close(), which writes it.
class TestStartup : public WindowTest {
    Q_OBJECT

private:

    QString settings() const { return path("mirvalto.ini"); }
    // A fresh program started with `arguments`, its boxes answered through
    // `Dialogs`; a window left from an earlier start is closed first.
    template <typename Dialogs = ScriptedDialogs>
    void start(const QStringList& arguments, const QString& settingsFile = {})
    {
        // A closed window still exists as an object, so tests that close and start again, such as
        // preferencesComeBack, come through here with the old one.
        if (window)
            DeleteScriptedWindow(window);
        // The list begins with the program's own name, as argv does, so the caller's arguments
        // count from index 1. The folder given last is where the Readme command looks.
        window = OpenScriptedWindow<Dialogs>(script, TStartup{QStringList{"mirvalto"} + arguments,
                                                              settingsFile.isEmpty() ? settings() : settingsFile,
                                                              {path("doc")}});
    }

private slots:
    // Runs before every test function and every data row. Removing the settings gives each one a
    // first start, the current folder lets the relative name sheet.mv be found, and sheet.mv is
    // written anew because loadingShowsOnlyTheLoadedDocument changes it.
    void init()
    {
        QFile::remove(settings());
        QDir(path("doc")).removeRecursively();
        QDir::setCurrent(folder.path());
        write(path("sheet.mv"), "A = 6*7\n");
    }
    // Runs after a failed test too. A failing check returns from the test at once, so the window
    // has to be deleted here and not at the end of each test.
    void cleanup()
    {
        if (window)
            DeleteScriptedWindow(window);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expectedLog");
        QTest::addColumn<int>("rows");
        QTest::newRow("nothing") << QStringList{} << "" << "Mirvalto 1.0.0 - [Безымянный.mv]" << QStringList{} << 1;
        QTest::newRow("a file, relative") << QStringList{"sheet.mv"} << "A = 6*7\n" << "Mirvalto 1.0.0 - [sheet.mv]"
                                          << QStringList{} << 1;
        // The flag after a file name runs the worksheet at the start; this row has it in lower
        // case, the rows below in upper case.
        QTest::newRow("a file and -r") << QStringList{"sheet.mv", "-r"} << "A = 6*7\n" << "Mirvalto 1.0.0 - [sheet.mv]"
                                       << QStringList{"Анализ завершен успешно!"} << 1;
        // A missing file gives an empty untitled document and no box. The flag still counts, so
        // the run reports in the log that there is no text.
        QTest::newRow("a missing file and -R") << QStringList{"missing.mv", "-R"} << "" << "Mirvalto 1.0.0 - [Безымянный.mv]"
                                               << QStringList{"Не введено никакого текста"} << 1;
        // The first argument is taken as a file name whatever it looks like. No such file exists,
        // so the document is untitled, and the empty log shows that nothing was run.
        QTest::newRow("-R alone is a file name") << QStringList{"-R"} << "" << "Mirvalto 1.0.0 - [Безымянный.mv]"
                                                 << QStringList{} << 1;
        QTest::newRow("a folder is no file") << QStringList{".", "-R"} << "" << "Mirvalto 1.0.0 - [Безымянный.mv]"
                                             << QStringList{"Не введено никакого текста"} << 1;
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QStringList, expectedLog);
        // The checks below follow without any wait, so the loading and the immediate run must be
        // finished when start() returns.
        start(arguments);
        QCOMPARE(window->mEditor->toPlainText(), text);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(log(), expectedLog);
        // Only a successful run has a value to check: column 1 of the first row holds 6*7 = 42.
        if (expectedLog == QStringList{"Анализ завершен успешно!"})
            QCOMPARE(window->results()->index(0, 1).data().toString(), QStringLiteral("42"));
        QVERIFY(!window->mEditor->document()->isModified());
        QCOMPARE(script.messages.size(), 0u);
    }

    // The command line's file, named relative, leads the recent files the
    // settings kept, once; closing writes the list back.
    void commandLineFileLeadsTheRecentFiles()
    {
        const QByteArray other = QFile::encodeName(path("other.mv")), sheet = QFile::encodeName(path("sheet.mv"));
        write(path("other.mv"), "B = 1\n");
        // The sheet is second in the stored list and is named in full there, but relative on the
        // command line. Opening it must move that entry to the front; comparing the names as given
        // would list it twice.
        write(settings(), "[RecentFiles]\nFile1=" + other + "\nFile2=" + sheet + "\n");
        start({"sheet.mv"});
        QCOMPARE(window->recentFiles().files(), (QStringList{path("sheet.mv"), path("other.mv")}));
        window->close();
        const QByteArray written = ReadBytes(settings());
        // The [MainForm] right after File2 proves that the list ends there. The section also keeps
        // its place at the top of the file, with the new placement after it.
        QVERIFY2(written.startsWith("[RecentFiles]\nFile1=" + sheet + "\nFile2=" + other + "\n[MainForm]\n"),
                 written.constData());
    }

    // Bytes of the command line that are not UTF-8 reach the program as U+FFFD:
    // a file of that name exists, but no name the program holds can open it.
    void undecodableNameIsReported()
    {
        // The byte 0xFF never occurs in UTF-8, so no decoded name can be turned back into these
        // bytes.
        const QByteArray rawName = QFile::encodeName(path("bad")) + "\xff.mv";
        QFile file;
        // QFile's own names are QStrings and cannot hold this one, so fopen creates the file from
        // the raw bytes. AutoCloseHandle makes file.close() close the C handle as well.
        QVERIFY(file.open(std::fopen(rawName.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("A = 1\n");
        file.close();
        const QString name = QString::fromLocal8Bit(rawName);
        start({name, "-R"});
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].icon, QMessageBox::Critical);
        QVERIFY2(script.messages[0].text.contains("«" + name + "»") && script.messages[0].text.contains("UTF-8"),
                 qPrintable(script.messages[0].text));
        QCOMPARE(window->mEditor->toPlainText(), QString());
        QCOMPARE(window->windowTitle(), QStringLiteral("Mirvalto 1.0.0 - [Безымянный.mv]"));
        QCOMPARE(log(), QStringList{"Не введено никакого текста"});
    }

    // The immediate run's error box names the loaded file, unchanged.
    void immediateRunBoxHasTheLoadedFilesTitle()
    {
        // The literal exceeds the largest double, about 1.8e308. In "A = 1e400" it takes the
        // characters 5 to 9, counted from 1 with both ends included, which is the range the box
        // must name.
        write(path("ovf.mv"), "A = 1e400");
        start({"ovf.mv", "-R"});
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].caption, QStringLiteral("[ovf.mv] - Mirvalto 1.0.0"));
        QVERIFY2(script.messages[0].text.contains("5 - 9"), qPrintable(script.messages[0].text));
        QCOMPARE(window->windowTitle(), QStringLiteral("Mirvalto 1.0.0 - [ovf.mv]"));
    }

    // Loading passes through no other name or flag on its way.
    void loadingShowsOnlyTheLoadedDocument()
    {
        QStringList titles;
        write(path("sheet.mv"), "A = 1");
        start({});
        connect(window, &QWidget::windowTitleChanged, this, [&](const QString& title) { titles.append(title); });
        // The answer to the file dialog has to be queued before the command is triggered.
        script.choices.push_back(path("sheet.mv"));
        window->mnuOpen->trigger();
        for (const QString& title : titles)
            QCOMPARE(title, "Mirvalto 1.0.0 - [" + path("sheet.mv") + "]");
        // The loop above would pass on an empty list, so this makes sure that a title change was
        // seen at all.
        QVERIFY(!titles.isEmpty());
    }

    void programHasItsIconAndDesktopName()
    {
        start({});
        // A pixmap is null when the icon was not found, even though the icon object exists.
        QVERIFY(!window->windowIcon().pixmap(32, 32).isNull());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("mirvalto"));
    }

    void firstStartUsesDefaultsAndCloseWritesAllKeys()
    {
        start({});
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(500, 300));
        QVERIFY(!window->isMaximized());
        QVERIFY(window->close());
        // The whole file is compared: preferences still at their defaults and an empty list of
        // recent files add no sections.
        QCOMPARE(ReadBytes(settings()), QByteArray("[MainForm]\nTop=0\nLeft=0\nWidth=500\nHeight=300\nState=0\n"));
    }

    void placementComesBack()
    {
        // The foreign section and the CR LF line ends are there to be preserved: close may replace
        // the five values but must leave the other bytes as they were.
        write(settings(), "[Other]\r\nkeep=me\r\n[MainForm]\r\nTop=40\r\nLeft=30\r\nWidth=600\r\nHeight=400\r\nState=0\r\n");
        start({});
        QCOMPARE(window->pos(), QPoint(30, 40));
        QCOMPARE(window->size(), QSize(600, 400));
        window->move(50, 60);
        window->resize(640, 480);
        QVERIFY(window->close());
        QCOMPARE(ReadBytes(settings()),
                 QByteArray("[Other]\r\nkeep=me\r\n[MainForm]\r\nTop=60\r\nLeft=50\r\nWidth=640\r\nHeight=480\r\nState=0\r\n"));
    }

    void preferencesComeBack()
    {
        write(settings(), "[MainForm]\nState=0\n");
        start({});
        // Key presses reach the shortcuts only in an active window, so both starts wait for that
        // before they zoom.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(!window->mnuLiveResults->isChecked());
        window->mnuLiveResults->trigger();
        QTest::keySequence(window, QKeySequence::ZoomIn);
        QTest::keySequence(window, QKeySequence::ZoomIn);
        QVERIFY(window->close());
        // Splitting at '[' gives an empty first part, then the [MainForm] section, so mid(2) drops
        // both. The join puts back the brackets between the remaining parts but not the first one,
        // hence the expected text without it.
        QCOMPARE(ReadBytes(settings()).split('[').mid(2).join('['), "LiveResults]\nEnabled=1\n[Zoom]\nSteps=2\n");
        start({});
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->mnuLiveResults->isChecked());
        QCOMPARE(window->mEditor->font().pointSize(), 12);
        // Back at their defaults, both are written again.
        window->mnuLiveResults->trigger();
        // Keys already in the file must be written even at their defaults. Were they skipped as on
        // a first start, the old Enabled=1 and Steps=2 would come back.
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_0));
        QVERIFY(window->close());
        QCOMPARE(ReadBytes(settings()).split('[').mid(2).join('['), "LiveResults]\nEnabled=0\n[Zoom]\nSteps=0\n");
    }

    void resultsWhileTypingStartWithTheGivenWorksheet()
    {
        write(settings(), "[LiveResults]\nEnabled=1\n");
        start({});
        // Gives a delayed run the time to happen before the log is checked for being empty.
        QTest::qWait(500);
        QCOMPARE(log(), QStringList()); // an empty editor is no failed run
        start({"sheet.mv"});
        // No -r is given, so the run comes from the setting alone. It may come after start() has
        // returned, so the table is polled until it matches.
        QTRY_COMPARE(table(), QStringList{"A=42"});
        QCOMPARE(script.messages.size(), 0u);
    }

    void maximisedCloseKeepsTheBounds()
    {
        write(settings(), "[MainForm]\nTop=40\nLeft=30\nWidth=600\nHeight=400\nState=0\n");
        start({});
        window->setWindowState(Qt::WindowMaximized);
        QVERIFY(window->close());
        // The bounds written are those of the normal state, not the maximised size; otherwise the
        // window could not return to 600 x 400 after the next start.
        QCOMPARE(ReadBytes(settings()), QByteArray("[MainForm]\nTop=40\nLeft=30\nWidth=600\nHeight=400\nState=2\n"));
        start({});
        QVERIFY(window->isMaximized());
        QCOMPARE(window->normalGeometry().size(), QSize(600, 400));
    }

    void unusableSettingsGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        // A position off the screen discards the size too: the test expects 500 x 300, not 600 x
        // 400.
        QTest::newRow("off every screen") << QByteArray("[MainForm]\nTop=100000\nLeft=100000\nWidth=600\nHeight=400\n");
        QTest::newRow("not integers") << QByteArray("[MainForm]\nTop=x\nLeft=\nWidth=wide\nHeight=1.5\nState=max\n");
        QTest::newRow("an unknown state") << QByteArray("[MainForm]\nState=7\n");
    }
    void unusableSettingsGiveDefaults()
    {
        QFETCH(QByteArray, file);
        write(settings(), file);
        start({});
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->size(), QSize(500, 300));
        QVERIFY(!window->isMaximized() && !window->isMinimized());
    }

    // Sizes and positions that no screen can show, down to the 32-bit limits,
    // on the one screen of 800 x 800 pixels.
    void placementIsKeptOnTheScreen_data()
    {
        // The rows show three rules. A placement that does not touch the screen is replaced whole
        // by the default; a size that is not positive is replaced by 500 x 300 at the same
        // position; anything else is cut to the screen's size and moved until it fits.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("huge") << PlacementFile(0, 0, 1000000000, 1000000000) << QRect(0, 0, 800, 800);
        // The rectangle begins on the screen, so it is cut and not replaced. Its right edge, 10 +
        // INT_MAX, does not fit in 32 bits; a sum that wrapped to a negative number would make it
        // look off-screen.
        QTest::newRow("INT_MAX size") << PlacementFile(10, 20, INT_MAX, INT_MAX) << QRect(0, 0, 800, 800);
        QTest::newRow("INT_MAX everywhere") << PlacementFile(INT_MAX, INT_MAX, INT_MAX, INT_MAX) << QRect(0, 0, 500, 300);
        // INT_MIN + INT_MAX is -1, so the window ends just before the screen's left edge at 0 and
        // the default applies.
        QTest::newRow("INT_MIN with INT_MAX width, ends left of the screen")
            << PlacementFile(INT_MIN, 0, INT_MAX, 300) << QRect(0, 0, 500, 300);
        QTest::newRow("INT_MIN with INT_MAX width, both ways")
            << PlacementFile(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << QRect(0, 0, 500, 300);
        QTest::newRow("larger than the screen") << PlacementFile(100, 100, 5000, 4000) << QRect(0, 0, 800, 800);
        QTest::newRow("negative position") << PlacementFile(-300, -200, 600, 400) << QRect(0, 0, 600, 400);
        // 700 + 600 = 1300 passes the edge at 800, so left becomes 800 - 600 = 200; likewise top
        // becomes 800 - 400 = 400.
        QTest::newRow("past the right and bottom edges") << PlacementFile(700, 650, 600, 400) << QRect(200, 400, 600, 400);
        QTest::newRow("negative size") << PlacementFile(100, 50, -600, -400) << QRect(100, 50, 500, 300);
        QTest::newRow("zero size") << PlacementFile(100, 50, 0, 0) << QRect(100, 50, 500, 300);
        QTest::newRow("off-screen to the right") << PlacementFile(900, 0, 600, 400) << QRect(0, 0, 500, 300);
        QTest::newRow("fits, unchanged") << PlacementFile(150, 100, 640, 480) << QRect(150, 100, 640, 480);
    }
    void placementIsKeptOnTheScreen()
    {
        QFETCH(QByteArray, file);
        QFETCH(QRect, shown);
        // The expected rectangles hold for this screen only, so a different one fails here and not
        // in a puzzling comparison later.
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
        write(settings(), file);
        start({});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(QRect(window->pos(), window->size()), shown);
        QVERIFY(window->close());
        // Close writes the placement as corrected, so the unusable numbers are gone from the file.
        QCOMPARE(ReadBytes(settings()), PlacementFile(shown));
    }

    // A narrow window that runs its worksheet at start shows the widest value
    // whole: the panes are fitted once they have their sizes, at the show.
    void narrowWindowRunAtStartShowsTheWidestValue()
    {
        write(settings(), "[MainForm]\nTop=0\nLeft=0\nWidth=400\nHeight=300\n");
        write(path("wide.mv"), "LONGNAME1 = sqrt(2); B = -1.7976931348623E308; C = 1/3");
        start({"wide.mv", "-R"});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const TResultsView* view = window->sgResults;
        // Measured with the view's own font, so the test does not depend on which font the machine
        // has.
        const int widest = view->fontMetrics().horizontalAdvance(QStringLiteral("-1.7976931348623E308"));
        QVERIFY2(view->columnWidth(1) >= widest, qPrintable(QString::number(view->columnWidth(1))));
        // The value column ends exactly at the right edge of the view, leaving neither a gap nor a
        // part to scroll to.
        QCOMPARE(view->columnViewportPosition(1) + view->columnWidth(1), view->viewport()->width());
        QVERIFY(window->mEditor->width() < 177);
    }

    // A box shown before the window (the immediate run's, or the one about
    // its file's name) leaves the placement as it was read.
    void placementSurvivesABoxAtStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("sheet");
        QTest::newRow("the immediate run divides by zero") << QStringList{"fails.mv", "-R"} << QByteArray("X = 1/0\n");
        QTest::newRow("the immediate run meets a literal past the 64-bit range")
            << QStringList{"fails.mv", "-R"} << QByteArray("X = 1e400\n");
        // No such file is created, since the name alone brings up the box. The empty sheet marks
        // this row as the one that adds nothing to the recent files.
        QTest::newRow("a name that cannot be decoded") << QStringList{QString::fromLocal8Bit("bad\xff.mv")} << QByteArray();
    }
    void placementSurvivesABoxAtStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, sheet);
        write(path("fails.mv"), sheet);
        const QRect bounds(200, 150, 500, 300);
        write(settings(), PlacementFile(bounds));
        start<ShownBoxes>(arguments);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(window->frameGeometry().topLeft(), bounds.topLeft());
        QCOMPARE(window->size(), bounds.size());
        QVERIFY(window->close());
        // The worksheet that opened is listed after the placement.
        const QByteArray listed = sheet.isEmpty() ? QByteArray()
                                                  : "[RecentFiles]\nFile1=" + QFile::encodeName(path("fails.mv")) + "\n";
        QCOMPARE(ReadBytes(settings()), PlacementFile(bounds) + listed);
    }

    void unwritableSettingsStillClose()
    {
        // The folder does not exist, so the settings can be neither read nor written. The failed
        // write must not keep the window open.
        start({}, path("no such folder/mirvalto.ini"));
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
    }

    void exitAsksTheCloseQuery()
    {
        start({});
        // The edit leaves the document modified, which is what makes Exit ask. Cancel then keeps
        // the window, and No closes it without saving.
        window->mEditor->insertPlainText(QStringLiteral("X = 1"));
        script.replies = {TAnswer::Cancel};
        window->mnuExit->trigger();
        QVERIFY(window->isVisible());
        script.replies = {TAnswer::No};
        window->mnuExit->trigger();
        QVERIFY(!window->isVisible());
        QCOMPARE(script.questions.size(), 2);
    }

    void readmeOpensUnderAnyLetterCase()
    {
        QVERIFY(QDir(folder.path()).mkpath("doc"));
        // The name differs from Readme.txt in its letter case only. On a case-sensitive file
        // system a direct lookup would miss it, and the path opened must be spelled as on the
        // disk.
        write(path("doc/ReadMe.TXT"), "text");
        start({});
        window->mnuReadme->trigger();
        QCOMPARE(script.opened, QStringList{path("doc/ReadMe.TXT")});
        QVERIFY(script.messages.empty());
    }

    void missingReadmeIsReported()
    {
        // init() has removed the doc folder, so the search finds nothing.
        start({});
        window->mnuReadme->trigger();
        QVERIFY(script.opened.isEmpty());
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].text, QStringLiteral("Файл Readme.txt не найден."));
        QCOMPARE(script.messages[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(script.messages[0].icon, QMessageBox::NoIcon);
    }

    void aboutHasFourLines()
    {
        start({});
        window->mnuAbout->trigger();
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].caption, QStringLiteral("О программе Mirvalto"));
        QCOMPARE(script.messages[0].icon, QMessageBox::Information);
        const QStringList lines = script.messages[0].text.split(u'\n');
        // A line break at the end of the text would count as a fifth, empty line.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Mirvalto версии 1.0.0"));
    }
};

// Supplies main(), which creates the application object and runs the private slots. The include
// below it brings in the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
