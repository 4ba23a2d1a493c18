// Names in the editor: values and descriptions on hovering, and completion.
#include "tests/window/WindowFixture.h"

#include <QMenu>
#include <QToolTip>

// Drives the worksheet editor with key presses and tooltip events and checks the tooltips, menus
// and text that come of them. Each test works on a window of its own, opened before it and deleted
// after it. What hovering and completion say about a worksheet's names comes from runs, so the
// tests first run a text, by F9 or while typing, and then hover or complete. The expected results
// show names in capitals however they are typed, and functions in small letters.
class TestNames : public WindowTest {
    Q_OBJECT

private:
    // Does not wait for the run to end: checks made straight after it need a worksheet that is
    // finished when the key click returns.
    void run(const QString& text)
    {
        window->mEditor->setPlainText(text);
        QTest::keyClick(window->mEditor, Qt::Key_F9);
    }
    // The tooltip over character `characterInWord` (from 0) of `word`'s first occurrence in the editor.
    QString tooltipOver(const QString& word, int characterInWord = 1)
    {
        // The word must occur in the text: indexOf gives -1 for a missing one, and the default
        // offset would turn that into position 0, the first character.
        const int position = window->mEditor->toPlainText().indexOf(word) + characterInWord;
        QTextCursor cursor(window->mEditor->document());
        cursor.setPosition(position);
        const QRect before = window->mEditor->cursorRect(cursor);
        // Two pixels right of the caret's edge lies inside the character after the position, not
        // on its border with the one before.
        const QPoint point(before.left() + 2, before.center().y());
        QHelpEvent help(QEvent::ToolTip, point, window->mEditor->viewport()->mapToGlobal(point));
        // The earlier tooltip may stay up for a moment after hideText, and isVisible below would
        // take it for the new one.
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("<the earlier tooltip stays>");
        QApplication::sendEvent(window->mEditor->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    void typeAtEnd(const QString& text)
    {
        window->mEditor->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->mEditor, text);
    }
    void complete() { QTest::keyClick(window->mEditor, Qt::Key_Space, Qt::ControlModifier); }
    // Null as long as the editor has no such menu, so callers test it before use; offered() needs
    // it to exist.
    QMenu* completions() const { return window->mEditor->findChild<QMenu*>("completions"); }
    QStringList offered() const
    {
        QStringList texts;
        for (const QAction* action : completions()->actions())
            texts.append(action->text());
        return texts;
    }

private slots:
    void init() { openActiveWindow(); }
    void cleanup()
    {
        // A failed check leaves its test at once, perhaps with the menu still open.
        if (QMenu* menu = completions())
            menu->close();
        DeleteScriptedWindow(window);
    }

    void hoverShowsValuesAndWhatFunctionsCompute()
    {
        window->mEditor->setPlainText("sigma = 2; y = sin(sigma)*pi");
        QCOMPARE(tooltipOver("sigma"), QStringLiteral("Значение SIGMA появится после успешного вычисления"));
        run("sigma = 2; y = sin(sigma)*pi");
        QCOMPARE(tooltipOver("sigma"), QStringLiteral("SIGMA = 2"));
        // Offset 4 is the last letter of the five, so the whole name answers.
        QCOMPARE(tooltipOver("sigma", 4), QStringLiteral("SIGMA = 2"));
        // Offset 0, because the default 1 would point at the blank after the single letter. The
        // value is sin(2)*pi.
        QCOMPARE(tooltipOver("y =", 0), QStringLiteral("Y = 2.85664211604366"));
        QCOMPARE(tooltipOver("pi"), QStringLiteral("PI = 3.14159265358979"));
        QCOMPARE(tooltipOver("sin"), QStringLiteral("sin(x): синус угла x, заданного в радианах"));
        QCOMPARE(tooltipOver("= 2"), QString()); // an operator says nothing
        // Typed but not run, so the last run does not know the name.
        typeAtEnd("; zeta = 1");
        QCOMPARE(tooltipOver("zeta"), QStringLiteral("ZETA не встречается в последнем успешном вычислении"));
        // A failed run keeps what the last successful one found, and says it is older than the text.
        run("sigma = 1/0");
        QCOMPARE(tooltipOver("sigma"), QStringLiteral("SIGMA = 2 (по последнему успешному вычислению)"));
        run("sigma = 3");
        QCOMPARE(tooltipOver("sigma"), QStringLiteral("SIGMA = 3"));
    }

    void completionOffersFunctionsAndTheLastRunsNames()
    {
        run("sigma = 2; alpha = 1");
        typeAtEnd("; x = si");
        complete();
        QTRY_VERIFY(completions() && completions()->isVisible());
        QCOMPARE(offered(), (QStringList{"SIGMA", "sin"}));
        // The first entry is already the current one, so a single Down reaches the second, sin.
        QTest::keyClick(completions(), Qt::Key_Down);
        QTest::keyClick(completions(), Qt::Key_Return);
        QVERIFY(window->mEditor->toPlainText().endsWith("x = sin"));

        // One candidate is put in at once, also over the rest of the name after the caret.
        typeAtEnd("(sqrxyz");
        QTextCursor caret = window->mEditor->textCursor();
        // Three steps left put the caret between "sqr" and "xyz"; completion then replaces all of
        // "sqrxyz" with "sqrt".
        caret.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 3);
        window->mEditor->setTextCursor(caret);
        complete();
        QVERIFY(window->mEditor->toPlainText().endsWith("x = sin(sqrt"));
        typeAtEnd("(AL");
        complete();
        QVERIFY(window->mEditor->toPlainText().endsWith("sqrt(ALPHA"));

        // Nothing matches: the text stays.
        typeAtEnd("+zz");
        const QString before = window->mEditor->toPlainText();
        complete();
        QCOMPARE(window->mEditor->toPlainText(), before);
        QVERIFY(!completions() || !completions()->isVisible());
    }

    // The run while typing has already made the partial word a name: it is
    // offered only when the name also stands elsewhere in the worksheet.
    void completionLeavesOutTheWordBeingTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("partial name, left out") << "alfa2 = 1; alpha = 2; " << "G = Al" << QStringList{"ALFA2", "ALPHA"};
        QTest::newRow("one letter, functions remain") << "" << "H = s" << QStringList{"sin", "sqrt"};
        QTest::newRow("name stands elsewhere too, offered") << "al = 1; alpha = 2; " << "G = Al" << QStringList{"AL", "ALPHA"};
        QTest::newRow("elsewhere in another case, offered") << "x = AL; alpha = 2;\n" << "G = al" << QStringList{"AL", "ALPHA"};
        QTest::newRow("elsewhere only in a comment, left out") << "{al} alfa2 = 1; alpha = 2; " << "G = Al"
                                                                << QStringList{"ALFA2", "ALPHA"};
        QTest::newRow("elsewhere only inside a longer name, left out") << "alfa2 = 1; alpha = al2; " << "G = Al"
                                                                        << QStringList{"AL2", "ALFA2", "ALPHA"};
    }
    void completionLeavesOutTheWordBeingTyped()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        window->mEditor->setPlainText(text);
        window->mnuLiveResults->trigger();
        typeAtEnd(typed);
        const QString name = typed.section(' ', -1).toUpper();
        // Waits until the run while typing has listed the partial word, "AL" for "G = Al";
        // completing earlier would not test that it is left out.
        QTRY_VERIFY(!table().filter(QRegularExpression('^' + name + '=')).isEmpty());
        complete();
        QTRY_VERIFY(completions() && completions()->isVisible());
        QCOMPARE(offered(), expected);
        QTest::keyClick(completions(), Qt::Key_Return);
        // The part before the last blank stays and the first candidate replaces the rest: "G = Al"
        // becomes "G = ALFA2".
        QVERIFY(window->mEditor->toPlainText().endsWith(typed.section(' ', 0, -2) + ' ' + expected.first()));
    }
};

QTEST_MAIN(TestNames)
#include "tst_names.moc"
