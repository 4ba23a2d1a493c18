// Start-up from the command line and the settings file, the placement written
// at close, and the Exit, Readme and About commands.
#include <QtTest>

#include <QListView>
#include <QPlainTextEdit>

#include "LemmPars.h"
#include "ResultsModel.h"
#include "WindowFixture.h"

class TestStartup : public WindowTest {
    Q_OBJECT

private:

    QString settings() const { return path("mirvalto.ini"); }
    // A fresh program started with `arguments`; a window left from an earlier start is closed first.
    void start(const QStringList& arguments, const QString& settingsFile = {})
    {
        if (window)
            DeleteScriptedWindow(window);
        window = OpenScriptedWindow(script, TStartup{QStringList{"mirvalto"} + arguments,
                                                     settingsFile.isEmpty() ? settings() : settingsFile, {path("doc")}});
    }

private slots:
    void init()
    {
        QFile::remove(settings());
        QDir(path("doc")).removeRecursively();
        QDir::setCurrent(folder.path());
        write(path("sheet.mv"), "A = 6*7\n");
    }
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
        QTest::newRow("a file and -r") << QStringList{"sheet.mv", "-r"} << "A = 6*7\n" << "Mirvalto 1.0.0 - [sheet.mv]"
                                       << QStringList{"Анализ завершен успешно!"} << 1;
        QTest::newRow("a missing file and -R") << QStringList{"missing.mv", "-R"} << "" << "Mirvalto 1.0.0 - [Безымянный.mv]"
                                               << QStringList{"Не введено никакого текста"} << 1;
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
        start(arguments);
        QCOMPARE(window->mEditor->toPlainText(), text);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(log(), expectedLog);
        if (expectedLog == QStringList{"Анализ завершен успешно!"})
            QCOMPARE(window->results()->index(0, 1).data().toString(), QStringLiteral("42"));
        QVERIFY(!window->mEditor->document()->isModified());
    }

    // The immediate run's error box names the loaded file, unchanged.
    void immediateRunBoxHasTheLoadedFilesTitle()
    {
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
        script.choices.push_back(path("sheet.mv"));
        window->mnuOpen->trigger();
        for (const QString& title : titles)
            QCOMPARE(title, "Mirvalto 1.0.0 - [" + path("sheet.mv") + "]");
        QVERIFY(!titles.isEmpty());
    }

    void programHasItsIconAndDesktopName()
    {
        start({});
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
        QCOMPARE(ReadBytes(settings()), QByteArray("[MainForm]\nTop=0\nLeft=0\nWidth=500\nHeight=300\nState=0\n"));
    }

    void placementComesBack()
    {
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
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(!window->mnuLiveResults->isChecked());
        window->mnuLiveResults->trigger();
        QTest::keySequence(window, QKeySequence::ZoomIn);
        QTest::keySequence(window, QKeySequence::ZoomIn);
        QVERIFY(window->close());
        QCOMPARE(ReadBytes(settings()).split('[').mid(2).join('['), "LiveResults]\nEnabled=1\n[Zoom]\nSteps=2\n");
        start({});
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->mnuLiveResults->isChecked());
        QCOMPARE(window->mEditor->font().pointSize(), 12);
        // Back at their defaults, both are written again.
        window->mnuLiveResults->trigger();
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_0));
        QVERIFY(window->close());
        QCOMPARE(ReadBytes(settings()).split('[').mid(2).join('['), "LiveResults]\nEnabled=0\n[Zoom]\nSteps=0\n");
    }

    void resultsWhileTypingStartWithTheGivenWorksheet()
    {
        write(settings(), "[LiveResults]\nEnabled=1\n");
        start({});
        QTest::qWait(500);
        QCOMPARE(log(), QStringList()); // an empty editor is no failed run
        start({"sheet.mv"});
        QTRY_COMPARE(table(), QStringList{"A=42"});
        QCOMPARE(script.messages.size(), 0u);
    }

    void maximisedCloseKeepsTheBounds()
    {
        write(settings(), "[MainForm]\nTop=40\nLeft=30\nWidth=600\nHeight=400\nState=0\n");
        start({});
        window->setWindowState(Qt::WindowMaximized);
        QVERIFY(window->close());
        QCOMPARE(ReadBytes(settings()), QByteArray("[MainForm]\nTop=40\nLeft=30\nWidth=600\nHeight=400\nState=2\n"));
        start({});
        QVERIFY(window->isMaximized());
        QCOMPARE(window->normalGeometry().size(), QSize(600, 400));
    }

    void unusableSettingsGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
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

    void unwritableSettingsStillClose()
    {
        start({}, path("no such folder/mirvalto.ini"));
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
    }

    void exitAsksTheCloseQuery()
    {
        start({});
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
        write(path("doc/ReadMe.TXT"), "text");
        start({});
        window->mnuReadme->trigger();
        QCOMPARE(script.opened, QStringList{path("doc/ReadMe.TXT")});
        QVERIFY(script.messages.empty());
    }

    void missingReadmeIsReported()
    {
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
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("Mirvalto версии 1.0.0"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
