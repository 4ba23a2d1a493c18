// Runs on the engine's thread: results while typing, the Run command's boxes,
// and a long run that Esc stops.
#include "tests/window/WindowFixture.h"

#include "window/run/EditorTextReader.h"

#include <QGuiApplication>
#include <QTextBlock>

class TestRun : public WindowTest {
    Q_OBJECT

private:
    void retype(const QString& text)
    {
        window->mEditor->selectAll();
        QTest::keyClicks(window->mEditor, text);
    }

private slots:
    void init() { openActiveWindow(); }
    void cleanup() { DeleteScriptedWindow(window); }

    void resultsWhileTypingOpenNoBox()
    {
        QVERIFY(!window->mnuLiveResults->isChecked());
        window->mnuLiveResults->trigger();
        QTest::keyClicks(window->mEditor, "a = 2; b = a*3");
        QCOMPARE(table(), QStringList{"="}); // nothing runs before typing pauses
        QTRY_COMPARE(table(), (QStringList{"A=2", "B=6"}));
        QCOMPARE(log(), QStringList{"Анализ завершен успешно!"});

        // Failures are one line in the log; the table keeps the last good results.
        const QStringList failures[] = {
            {"a = 1/0", "Ошибка во время вычислений."},
            {"a = 1e400", "Переполнение: число в позициях 5 - 9 выходит за пределы 64-битного диапазона"},
            {"a = 1 +* 2", "Позиция 8: два подряд символа операции"},
        };
        for (const QStringList& failure : failures) {
            retype(failure[0]);
            QTRY_COMPARE(log(), QStringList{failure[1]});
            QCOMPARE(table(), (QStringList{"A=2", "B=6"}));
        }
        QCOMPARE(script.messages.size(), 0u);

        // The Run command keeps its box.
        retype("a = 1/0");
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].text, QStringLiteral("Ошибка вычислений"));
        QCOMPARE(script.messages[0].caption, QStringLiteral("Ошибка!"));
    }

    // Values of an older text than the editor's are dimmed until a run succeeds
    // again; while typing with results on, only once the new text has failed.
    void valuesOfAnOlderTextAreDimmed()
    {
        const auto dimmed = [this] { return window->sgResults->palette().color(QPalette::Text) != QColor(Qt::black); };
        // A busy machine may keep a Run's outcome beyond the Run command's moment.
        QTest::keyClicks(window->mEditor, "a = 2");
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QTRY_COMPARE(table(), QStringList{"A=2"});
        QVERIFY(!dimmed());
        QTest::keyClicks(window->mEditor, "/0");
        QVERIFY(dimmed());
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QTRY_COMPARE(log(), QStringList{"Ошибка во время вычислений."});
        QVERIFY(dimmed());
        retype("a = 3");
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QTRY_COMPARE(table(), QStringList{"A=3"});
        QVERIFY(!dimmed());

        window->mnuLiveResults->trigger();
        QTest::keyClicks(window->mEditor, "/0");
        QVERIFY(!dimmed()); // its run is about to come
        QTRY_COMPARE(log(), QStringList{"Ошибка во время вычислений."});
        QVERIFY(dimmed());
        QCOMPARE(table(), QStringList{"A=3"});
        retype("a = 4");
        QTRY_COMPARE(table(), QStringList{"A=4"});
        QVERIFY(!dimmed());
    }

    void noRunWhileTypingUnlessAsked()
    {
        QTest::keyClicks(window->mEditor, "a = 2");
        QTest::qWait(600);
        QCOMPARE(table(), QStringList{"="});
        QVERIFY(log().isEmpty());
    }

    void escapeStopsALongRunAndChangesNothing()
    {
        window->mEditor->setPlainText("x = 1");
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QCOMPARE(table(), QStringList{"X=1"});

        window->mEditor->setPlainText(LongWorksheet());
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QVERIFY(window->running());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // The window answers meanwhile.
        QTest::keyClick(window->mEditor, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(window->mEditor, "{");
        QCOMPARE(window->mEditor->document()->firstBlock().text().left(1), QStringLiteral("{"));

        QTest::keyClick(window->mEditor, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
        QCOMPARE(table(), QStringList{"X=1"});
        QCOMPARE(log(), (QStringList{"Анализ завершен успешно!", "Выполнение прервано клавишей Esc."}));
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(script.messages.size(), 0u);
        // The request to stop ended with the run it stopped.
        QVERIFY(LemmPars::Translate("a = 1; b = 2"));
    }

    void aLongRunEndsWithItsOutcome()
    {
        window->mEditor->setPlainText(LongWorksheet() + "z = 1/0");
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QVERIFY(window->running());
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
        QCOMPARE(log(), QStringList{"Ошибка во время вычислений."});
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].text, QStringLiteral("Ошибка вычислений"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void readerGivesTheRawTextBetweenEvents()
    {
        const QString huge = QStringLiteral("x = 1\n").repeated(500000);
        QPlainTextEdit editor;
        for (const QString& text : {QString(), QStringLiteral("a"), QStringLiteral("a\n"), QStringLiteral("\n\nb = 1"),
                                    QStringLiteral("x\u2028y\nz"), huge}) {
            editor.setPlainText(text);
            TEditorTextReader reader(*editor.document());
            std::optional<QString> read;
            reader.read([&](QString whole) { read = std::move(whole); });
            if (text == huge) {
                QVERIFY(!read); // the rest comes slice by slice
                QVERIFY(reader.reading());
            }
            QTRY_VERIFY_WITH_TIMEOUT(read, 60000); // memcheck takes seconds over the huge text
            QCOMPARE(*read, editor.document()->toRawText());
            QVERIFY(!reader.reading());
        }
        TEditorTextReader reader(*editor.document());
        bool done = false;
        reader.read([&](QString) { done = true; });
        reader.abandon();
        QTest::qWait(200);
        QVERIFY(!done);
    }

    void openingAnotherWorksheetForgetsTheRun()
    {
        window->mEditor->setPlainText(LongWorksheet());
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QVERIFY(window->running());
        script.replies.push_back(TAnswer::No); // not saved
        window->mnuNewClick(window);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
        QCOMPARE(table(), QStringList{"="});
        QVERIFY(log().isEmpty());
        // The busy cursor goes when the window hears of the run's end, just after it.
        QTRY_VERIFY(!QGuiApplication::overrideCursor());

        // Closing the window, running or idle, stops a run in progress, and nothing to come.
        window->mEditor->setPlainText(LongWorksheet());
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QVERIFY(window->running());
        delete window;
        delete new TfMain(std::make_unique<ScriptedDialogs>(script));
        window = OpenScriptedWindow(script);
        QVERIFY(LemmPars::Translate("a = 1; b = 2"));
    }
};

QTEST_MAIN(TestRun)
#include "tst_run.moc"
