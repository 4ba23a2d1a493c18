// The values a successful run assigned, at the ends of their lines: on the
// right lines, gone from a line whose text changes, never part of the text,
// and turned off and on from the Project menu, which the settings file keeps.
#include "tests/window/WindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSplitter>
#include <QTextBlock>

class TestLineValues : public WindowTest {
    Q_OBJECT

private:
    QString settings() const { return path("mirvalto.ini"); }
    void open(const QString& settingsFile = {})
    {
        window = OpenScriptedWindow(script, TStartup{{"mirvalto"}, settingsFile, {}});
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void run(const QString& text)
    {
        window->mEditor->setPlainText(text);
        window->mnuStart->trigger();
        QTRY_VERIFY(!window->running());
    }
    // What each line shows at its end.
    QStringList shown() const
    {
        QStringList lines;
        for (int line = 0; line < window->mEditor->document()->blockCount(); ++line)
            lines.append(window->mEditor->lineValuesText(line));
        return lines;
    }
    // Puts the caret at `position` of line `line`.
    void caretTo(int line, int position)
    {
        QTextCursor cursor(window->mEditor->document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + position);
        window->mEditor->setTextCursor(cursor);
    }

    const QString worksheet = QStringLiteral("X = 2*sin(PI/4);\n"
                                             "Y = X^2 + 1; Z = 1;\n"
                                             "{ no value }\n"
                                             "W = 1 +\n"
                                             "  2; PI = 3; V = PI;\n"
                                             "2; U = sin()");

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup()
    {
        if (window)
            DeleteScriptedWindow(window);
        QFile::remove(settings());
    }

    void valuesStandOnTheLinesTheirStatementsEndOn()
    {
        open();
        QVERIFY(window->mnuLineValues->isChecked());
        run(worksheet);
        QCOMPARE(shown(), (QStringList{"1.41421356237309", "Y = 3 · Z = 1", "", "",
                                       "W = 3 · PI = 3 · V = 3", "0.909297426825682"}));
    }

    // Typing in a line takes its values away; lines that come and go above
    // a line move its values with it.
    void aChangedLineLosesItsValues()
    {
        open();
        run(worksheet);
        caretTo(1, 1);
        QTest::keyClick(window->mEditor, Qt::Key_Space);
        QCOMPARE(shown(), (QStringList{"1.41421356237309", "", "", "", "W = 3 · PI = 3 · V = 3", "0.909297426825682"}));
        caretTo(0, 0);
        QTest::keyClick(window->mEditor, Qt::Key_Return);
        QCOMPARE(shown(), (QStringList{"", "", "", "", "", "W = 3 · PI = 3 · V = 3", "0.909297426825682"}));
        window->mEditor->undo();
        window->mEditor->undo();
        QCOMPARE(shown(), (QStringList{"", "", "", "", "W = 3 · PI = 3 · V = 3", "0.909297426825682"}));
        // Lines removed across several lines: the lines after keep theirs.
        QTextCursor cursor(window->mEditor->document()->findBlockByNumber(1));
        cursor.setPosition(window->mEditor->document()->findBlockByNumber(3).position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCOMPARE(shown(), (QStringList{"", "", "W = 3 · PI = 3 · V = 3", "0.909297426825682"}));
    }

    void aFailedRunShowsNone_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("evaluation") << "X = 1;\nY = 1/0";
        QTest::newRow("translation") << "X = 1;\nY = (2";
        QTest::newRow("literal beyond the 64-bit range") << "X = 1;\nY = 1E400";
    }
    void aFailedRunShowsNone()
    {
        QFETCH(QString, failing);
        open();
        run("X = 1;\nY = 2");
        QCOMPARE(shown(), (QStringList{"1", "2"}));
        run(failing);
        QCOMPARE(shown(), (QStringList{"", ""}));
    }

    // A run that read an older text brings no values: they would stand on
    // lines that have moved since.
    void aRunOfAnOlderTextBringsNone()
    {
        open();
        window->mEditor->setPlainText("A = 1;\n" + LongWorksheet());
        window->mnuStart->trigger();
        QVERIFY2(window->running(), "the run ended within the Run command's moment");
        caretTo(0, 0);
        QTest::keyClick(window->mEditor, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
        QCOMPARE(table().first(), "A=1");
        QCOMPARE(window->mEditor->lineValuesText(1), QString());
    }

    // The values are drawn right of their lines' text and nowhere else.
    void valuesAreDrawnAtTheEndOfTheirLine()
    {
        open();
        window->resize(900, 400);
        window->Splitter2->setSizes({600, 300});
        run("X = 12345;\n{ none }\nY = 2");
        QTRY_COMPARE(window->mEditor->lineValuesText(2), "2");
        // The values are drawn in front of the viewport, by a widget of the editor's.
        const QImage image = window->mEditor->grab(window->mEditor->viewport()->geometry()).toImage();
        const QColor base = window->mEditor->palette().color(QPalette::Base);
        // Pixels drawn right of line `line`'s text.
        const auto drawnAfter = [&](int line) {
            QTextCursor end(window->mEditor->document()->findBlockByNumber(line));
            end.movePosition(QTextCursor::EndOfBlock);
            const QRect caret = window->mEditor->cursorRect(end);
            int drawn = 0;
            for (int y = caret.top(); y <= caret.bottom(); ++y)
                for (int x = caret.right() + 2; x < image.width(); ++x)
                    drawn += image.pixelColor(x, y) != base;
            return drawn;
        };
        QVERIFY(drawnAfter(0) > 0);
        QCOMPARE(drawnAfter(1), 0);
        QVERIFY(drawnAfter(2) > 0);
        window->mnuLineValues->trigger();
        QCoreApplication::processEvents();
        const QImage off = window->mEditor->grab(window->mEditor->viewport()->geometry()).toImage();
        QVERIFY(off != image);
    }

    // Nothing of them is in the text, what a copy takes, or what a save writes.
    void valuesAreNoPartOfTheText()
    {
        open();
        run("X = 2;\nY = X*3");
        QCOMPARE(shown(), (QStringList{"2", "6"}));
        QCOMPARE(window->mEditor->toPlainText(), "X = 2;\nY = X*3");
        window->mEditor->selectAll();
        window->mEditor->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), "X = 2;\nY = X*3");
        QTextCursor end = window->mEditor->textCursor();
        end.movePosition(QTextCursor::End);
        window->mEditor->setTextCursor(end);
        QCOMPARE(window->mEditor->caretIndex(), 15);
        script.choices.push_back(path("saved.mv"));
        window->mnuSaveAs->trigger();
        QCOMPARE(ReadBytes(path("saved.mv")), QByteArray("X = 2;\r\nY = X*3"));
    }

    // Turned off, the lines show nothing and runs bring nothing; turned on
    // again after a run of the text as it is, its values come at once.
    void theProjectMenuTurnsThemOffAndOn()
    {
        open();
        run("X = 2");
        window->mnuLineValues->trigger();
        QVERIFY(!window->mnuLineValues->isChecked());
        QCOMPARE(shown(), QStringList{""});
        window->mnuStart->trigger();
        QTRY_VERIFY(!window->running());
        QCOMPARE(shown(), QStringList{""});
        window->mnuLineValues->trigger();
        QTRY_COMPARE(shown(), QStringList{"2"});
        QCOMPARE(script.messages.size(), 0u);
        // Of an older text, they wait for the next run.
        window->mnuLineValues->trigger();
        QTest::keyClicks(window->mEditor, "1");
        window->mnuLineValues->trigger();
        QTest::qWait(500);
        QCOMPARE(shown(), QStringList{""});
    }

    // Left on, the settings file gets nothing; turned off, a section of its own.
    void theSettingsFileKeepsTheChoice()
    {
        open(settings());
        window->close();
        DeleteScriptedWindow(window);
        QVERIFY(!ReadBytes(settings()).contains("LineValues"));
        open(settings());
        window->mnuLineValues->trigger();
        window->close();
        DeleteScriptedWindow(window);
        QVERIFY2(ReadBytes(settings()).replace("\r\n", "\n").contains("[LineValues]\nEnabled=0"),
                 ReadBytes(settings()).constData());
        open(settings());
        QVERIFY(!window->mnuLineValues->isChecked());
        run("X = 2");
        QCOMPARE(shown(), QStringList{""});
    }
};

QTEST_MAIN(TestLineValues)
#include "tst_linevalues.moc"
