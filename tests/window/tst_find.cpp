// Finding and replacing: the search itself over plain text, and the find bar
// under the editor and the Edit menu driven as a user drives them.
#include <QtTest>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>

#include "tests/window/WindowFixture.h"
#include "window/editor/FindBar.h"
#include "window/editor/TextSearch.h"

class TestFind : public WindowTest {
    Q_OBJECT

private:
    TFindBar* bar() const { return window->findBar; }
    QLineEdit* findField() const { return bar()->findChild<QLineEdit*>("findText"); }
    QLineEdit* replaceField() const { return bar()->findChild<QLineEdit*>("replaceText"); }
    QString status() const { return bar()->findChild<QLabel*>("findStatus")->text(); }
    // The editor's selection as "start-end".
    QString selection() const
    {
        const QTextCursor cursor = window->mEditor->textCursor();
        return QString::number(cursor.selectionStart()) + "-" + QString::number(cursor.selectionEnd());
    }
    void press(QWidget* where, const QKeySequence& keys) { QTest::keySequence(where, keys); }
    // Opens the bar with Ctrl+F from the editor and types `needle` into it.
    void typeToFind(const QString& needle)
    {
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), findField());
        TypeKeys(findField(), needle);
    }
    void putCaretAt(int position)
    {
        QTextCursor cursor = window->mEditor->textCursor();
        cursor.setPosition(position);
        window->mEditor->setTextCursor(cursor);
    }
    void click(const char* button) { QTest::mouseClick(bar()->findChild<QPushButton*>(button), Qt::LeftButton); }
    // A miss tints the find field's background towards red.
    bool fieldTinted() const
    {
        const QColor base = findField()->palette().color(QPalette::Base);
        return base.red() > base.green() + 40;
    }

private slots:
    void init() { openActiveWindow(); }
    void cleanup() { DeleteScriptedWindow(window); }

    // The search alone; expected starts are counted by hand.
    void findTextGoesOnFromTheOtherEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("start"); // -1: no match
        QTest::addColumn<bool>("wrapped");
        const QString latin = QStringLiteral("Sum = sum + SUM"); // 0, 6, 12
        const QString cyrillic = QStringLiteral("Ёж = ёж * ЁЖ");   // 0, 5, 10
        QTest::newRow("forward, a match at from counts") << latin << "sum" << 6 << false << true << 6 << false;
        QTest::newRow("forward, without case") << latin << "sum" << 1 << false << false << 6 << false;
        QTest::newRow("forward, with case skips Sum and SUM") << latin << "sum" << 7 << false << true << 6 << true;
        QTest::newRow("forward, past the last: from the start") << latin << "SUM" << 13 << false << false << 0 << true;
        QTest::newRow("forward, with case, the one before from") << latin << "Sum" << 1 << false << true << 0 << true;
        QTest::newRow("forward, Cyrillic without case") << cyrillic << "ЁЖ" << 1 << false << false << 5 << false;
        QTest::newRow("forward, Cyrillic with case") << cyrillic << "ЁЖ" << 1 << false << true << 10 << false;
        QTest::newRow("forward, Cyrillic lower case only") << cyrillic << "ёж" << 6 << false << true << 5 << true;
        QTest::newRow("backward, a match ending at from counts") << latin << "sum" << 9 << true << false << 6 << false;
        QTest::newRow("backward, one ending after from is skipped") << latin << "sum" << 8 << true << false << 0 << false;
        QTest::newRow("backward, before the first: from the end") << latin << "sum" << 2 << true << false << 12 << true;
        QTest::newRow("backward, with case") << latin << "SUM" << 11 << true << true << 12 << true;
        QTest::newRow("backward, Cyrillic without case") << cyrillic << "Ёж" << 12 << true << false << 10 << false;
        QTest::newRow("backward, Cyrillic with case") << cyrillic << "Ёж" << 12 << true << true << 0 << false;
        QTest::newRow("no match forward") << latin << "sun" << 0 << false << false << -1 << false;
        QTest::newRow("no match backward") << cyrillic << "ежи" << 12 << true << false << -1 << false;
        QTest::newRow("with case, no match at all") << latin << "sUm" << 0 << false << true << -1 << false;
        QTest::newRow("an empty needle matches nothing") << latin << "" << 0 << false << false << -1 << false;
        QTest::newRow("a needle longer than the text") << "ab" << "abc" << 0 << false << false << -1 << false;
        QTest::newRow("from beyond the end") << latin << "sum" << 99 << false << false << 0 << true;
        // Backward reads the text a window at a time from the end: a match
        // across the first window's start (70 000 - 65 536) is found whole.
        QString long_ = QString(70000, u'x');
        long_.replace(4460, 6, QStringLiteral("needle"));
        QTest::newRow("backward, across a reading window") << long_ << "needle" << 70000 << true << false << 4460 << false;
        QTest::newRow("backward, wrapped across a window") << long_ << "needle" << 100 << true << false << 4460 << true;
        QTest::newRow("forward in a long text") << long_ << "NEEDLE" << 5000 << false << false << 4460 << true;
    }
    void findTextGoesOnFromTheOtherEnd()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(int, from);
        QFETCH(bool, backward);
        QFETCH(bool, matchCase);
        QFETCH(int, start);
        QFETCH(bool, wrapped);
        const std::optional<TTextMatch> match =
            FindText(text, needle, from, backward ? TSearchDirection::Backward : TSearchDirection::Forward,
                     matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        QCOMPARE(match ? int(match->start) : -1, start);
        if (match)
            QCOMPARE(match->wrapped, wrapped);
    }

    void findEveryMatchDoesNotOverlap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("overlapping candidates") << "aaaaa" << "aa" << true << QList<int>{0, 2};
        QTest::newRow("Cyrillic without case") << "Да, да, ДА" << "да" << false << QList<int>{0, 4, 8};
        QTest::newRow("Cyrillic with case") << "Да, да, ДА" << "да" << true << QList<int>{4};
        QTest::newRow("none") << "abc" << "d" << false << QList<int>{};
        QTest::newRow("an empty needle") << "abc" << "" << false << QList<int>{};
    }
    void findEveryMatchDoesNotOverlap()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(bool, matchCase);
        QFETCH(QList<int>, starts);
        QList<int> found;
        for (const qsizetype start : FindEveryMatch(text, needle, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
            found.append(int(start));
        QCOMPARE(found, starts);
    }

    // As the needle is typed the first match from the caret is selected; a
    // match that still holds as more is typed stays selected.
    void typingSelectsTheMatch_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        // "Итог = итоги + ИТОГ2", the caret at 5: Итог 0-4, итог 7-11, ИТОГ 15-19.
        QTest::newRow("without case: the first from the caret") << false << "итог" << "7-11" << "";
        QTest::newRow("without case, typed on: the match holds") << false << "итоги" << "7-12" << "";
        QTest::newRow("with case") << true << "ИТОГ" << "15-19" << "";
        // И finds ИТОГ, Ит only Итог before the caret.
        QTest::newRow("with case, on from the start") << true << "Ит" << "0-2" << "Поиск продолжен с начала";
        QTest::newRow("no match: the last match stays") << false << "итоговый" << "7-11" << "Не найдено";
    }
    void typingSelectsTheMatch()
    {
        QFETCH(bool, matchCase);
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(QString, message);
        window->mEditor->setPlainText(QStringLiteral("Итог = итоги + ИТОГ2"));
        putCaretAt(5);
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F));
        bar()->findChild<QCheckBox*>("matchCase")->setChecked(matchCase);
        TypeKeys(findField(), typed);
        QCOMPARE(selection(), selected);
        QCOMPARE(status(), message);
        QCOMPARE(fieldTinted(), message == "Не найдено");
        QCOMPARE(QApplication::focusWidget(), findField()); // typing goes on in the field
    }

    // Ticking «Учитывать регистр» searches again; a match found clears the tint.
    void matchCaseSearchesAgain()
    {
        window->mEditor->setPlainText(QStringLiteral("alpha ALPHA"));
        typeToFind("ALPHA");
        QCOMPARE(selection(), "0-5");
        QTest::mouseClick(bar()->findChild<QCheckBox*>("matchCase"), Qt::LeftButton);
        QCOMPARE(selection(), "6-11");
        findField()->selectAll();
        TypeKeys(findField(), "Alpha");
        QCOMPARE(status(), "Не найдено");
        QVERIFY(fieldTinted());
        findField()->selectAll();
        TypeKeys(findField(), "AL");
        QVERIFY(!fieldTinted());
        QCOMPARE(status(), "");
        QCOMPARE(selection(), "6-8");
    }

    // F3 and Shift+F3 from the editor, Enter and Shift+Enter in the field,
    // going on from the other end at either end.
    void nextAndPreviousWrapAtBothEnds_data()
    {
        QTest::addColumn<bool>("fromEditor");
        QTest::newRow("F3 and Shift+F3 in the editor") << true;
        QTest::newRow("Enter and Shift+Enter in the field") << false;
    }
    void nextAndPreviousWrapAtBothEnds()
    {
        QFETCH(bool, fromEditor);
        window->mEditor->setPlainText(QStringLiteral("x = 1;\nx = x + 1;\ny = x"));
        typeToFind("x"); // at 0, 7, 11, 22
        QCOMPARE(selection(), "0-1");
        QWidget* where = findField();
        QKeySequence next(Qt::Key_Return), previous(Qt::SHIFT | Qt::Key_Return);
        if (fromEditor) {
            QTest::keyClick(findField(), Qt::Key_Escape);
            where = window->mEditor;
            next = QKeySequence(Qt::Key_F3);
            previous = QKeySequence(Qt::SHIFT | Qt::Key_F3);
        }
        const QStringList forward{"7-8", "11-12", "22-23", "0-1"};
        for (const QString& expected : forward) {
            press(where, next);
            QCOMPARE(selection(), expected);
            QCOMPARE(status(), expected == "0-1" ? "Поиск продолжен с начала" : "");
        }
        press(where, previous);
        QCOMPARE(selection(), "22-23");
        QCOMPARE(status(), "Поиск продолжен с конца");
        press(where, previous);
        QCOMPARE(selection(), "11-12");
        QCOMPARE(status(), "");
        QVERIFY(bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), where);
    }

    // F3 with nothing to look for opens the bar for it.
    void nextWithAnEmptyFieldOpensTheBar()
    {
        window->mEditor->setPlainText(QStringLiteral("abc"));
        press(window->mEditor, QKeySequence(Qt::Key_F3));
        QVERIFY(bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), findField());
        QCOMPARE(selection(), "0-0");
    }

    // Esc in the bar closes it and the editor has the focus again, the
    // match still selected; Ctrl+F again offers the text to type over.
    void escapeClosesTheBar()
    {
        window->mEditor->setPlainText(QStringLiteral("a = 1; b = 2"));
        typeToFind("b");
        QTest::keyClick(findField(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar()->findChild<QCheckBox*>("matchCase"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), window->mEditor);
        QCOMPARE(selection(), "7-8");
        putCaretAt(0);
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(findField()->text(), "b");
        QCOMPARE(findField()->selectedText(), "b");
    }

    // A selection within a line is what Ctrl+F looks for; one across lines is not.
    void findOffersTheSelection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("offered");
        QTest::newRow("within a line") << 4 << 7 << "sin";
        QTest::newRow("across lines") << 4 << 15 << "";
    }
    void findOffersTheSelection()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, offered);
        window->mEditor->setPlainText(QStringLiteral("y = sin(1);\nz = sin(2)"));
        QTextCursor cursor(window->mEditor->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        window->mEditor->setTextCursor(cursor);
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(findField()->text(), offered);
        if (!offered.isEmpty()) {
            press(findField(), QKeySequence(Qt::Key_F3));
            QCOMPARE(selection(), "16-19");
        }
    }

    // While a run is in progress Esc stops it, whether the bar has the focus
    // or not, and the bar stays; then Esc closes the bar.
    void escapeStopsARunBeforeItClosesTheBar()
    {
        window->mEditor->setPlainText(LongWorksheet());
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F));
        press(findField(), QKeySequence(Qt::Key_F9));
        QVERIFY(window->running());
        QTest::keyClick(findField(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
        QCOMPARE(log(), QStringList{"Выполнение прервано клавишей Esc."});
        QVERIFY(bar()->isVisible());
        QTest::keyClick(findField(), Qt::Key_Escape);
        QVERIFY(!bar()->isVisible());
    }

    // Ctrl+H adds the replace field and its buttons; Ctrl+F takes them away.
    void replaceShowsItsFields()
    {
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(!replaceField()->isVisible());
        press(findField(), QKeySequence(Qt::CTRL | Qt::Key_H));
        QVERIFY(replaceField()->isVisible());
        QVERIFY(bar()->findChild<QPushButton*>("replaceOne")->isVisible());
        QVERIFY(bar()->findChild<QPushButton*>("replaceAll")->isVisible());
        // Tab goes from the editor to field after field, then to the log.
        window->mEditor->setFocus();
        const QStringList order{"findText", "matchCase", "replaceText", "replaceOne", "replaceAll", "listErrors"};
        for (const QString& name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        press(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(!replaceField()->isVisible());
        QVERIFY(bar()->isVisible());
    }

    // «Заменить» replaces the selection only when it is a match, then selects
    // the next one; Enter in the replace field does the same.
    void replaceOneReplacesTheMatchAndFindsTheNext()
    {
        window->mEditor->setPlainText(QStringLiteral("a = A + b; c = a"));
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_H));
        TypeKeys(findField(), "a"); // selects the first
        TypeKeys(replaceField(), "zz");
        putCaretAt(2);
        click("replaceOne"); // nothing matched is selected: it only finds
        QCOMPARE(window->mEditor->toPlainText(), "a = A + b; c = a");
        QCOMPARE(selection(), "4-5");
        click("replaceOne");
        QCOMPARE(window->mEditor->toPlainText(), "a = zz + b; c = a");
        QCOMPARE(selection(), "16-17");
        QTest::keyClick(replaceField(), Qt::Key_Return);
        QCOMPARE(window->mEditor->toPlainText(), "a = zz + b; c = zz");
        QCOMPARE(selection(), "0-1");
        QCOMPARE(status(), "Поиск продолжен с начала");
        // Each replacement is an undo step of its own.
        window->mEditor->undo();
        QCOMPARE(window->mEditor->toPlainText(), "a = zz + b; c = a");
    }

    // «Заменить все» is one undo step: one Ctrl+Z gives the text back
    // exactly, Ctrl+Y replaces again; the bar says how many.
    void replaceAllIsOneUndoStep_data()
    {
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("message");
        QTest::newRow("without case") << false << "цена = 2;\nцена2 = цена*цена" << "Заменено: 4";
        QTest::newRow("with case") << true << "Цена = 2;\nцена2 = цена*цена" << "Заменено: 2";
    }
    void replaceAllIsOneUndoStep()
    {
        QFETCH(bool, matchCase);
        QFETCH(QString, replaced);
        QFETCH(QString, message);
        const QString original = QStringLiteral("Цена = 2;\nЦЕНА2 = цена*ЦЕНА");
        window->mEditor->setPlainText(original);
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_H));
        bar()->findChild<QCheckBox*>("matchCase")->setChecked(matchCase);
        TypeKeys(findField(), "ЦЕНА");
        TypeKeys(replaceField(), "цена");
        click("replaceAll");
        QCOMPARE(window->mEditor->toPlainText(), replaced);
        QCOMPARE(status(), message);
        QVERIFY(modified());
        window->mEditor->setFocus();
        press(window->mEditor, QKeySequence::Undo);
        QCOMPARE(window->mEditor->toPlainText(), original);
        press(window->mEditor, QKeySequence::Redo);
        QCOMPARE(window->mEditor->toPlainText(), replaced);
        press(window->mEditor, QKeySequence::Undo);
        QCOMPARE(window->mEditor->toPlainText(), original);
        QVERIFY(!window->mEditor->document()->isUndoAvailable());
    }

    void replaceAllWithoutAMatchChangesNothing()
    {
        window->mEditor->setPlainText(QStringLiteral("a = 1"));
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_H));
        TypeKeys(findField(), "b");
        click("replaceAll");
        QCOMPARE(window->mEditor->toPlainText(), "a = 1");
        QCOMPARE(status(), "Не найдено");
        QVERIFY(!window->mEditor->document()->isUndoAvailable());
    }

    // The Edit menu's items act on the editor, wherever the focus is.
    void editItemsActOnTheEditor()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        window->mEditor->setPlainText(QStringLiteral("a = 1"));
        QVERIFY(!window->mnuUndo->isEnabled());
        QVERIFY(!window->mnuCopy->isEnabled());
        TypeKeys(window->mEditor, "b = 2; ");
        QVERIFY(window->mnuUndo->isEnabled());
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F)); // the focus in the find field
        window->mnuUndo->trigger();
        QCOMPARE(window->mEditor->toPlainText(), "a = 1");
        QVERIFY(window->mnuRedo->isEnabled());
        window->mnuRedo->trigger();
        QCOMPARE(window->mEditor->toPlainText(), "b = 2; a = 1");
        QVERIFY(!window->mnuRedo->isEnabled());

        window->mnuSelectAll->trigger();
        QCOMPARE(window->mEditor->textCursor().selectedText(), "b = 2; a = 1");
        QVERIFY(window->mnuCopy->isEnabled());
        QVERIFY(window->mnuCut->isEnabled());
        window->mnuCopy->trigger();
        QCOMPARE(clipboard->text(), "b = 2; a = 1");
        putCaretAt(7);
        QVERIFY(!window->mnuCut->isEnabled());
        QTextCursor cursor = window->mEditor->textCursor();
        cursor.setPosition(0, QTextCursor::KeepAnchor);
        window->mEditor->setTextCursor(cursor);
        window->mnuCut->trigger();
        QCOMPARE(window->mEditor->toPlainText(), "a = 1");
        QCOMPARE(clipboard->text(), "b = 2; ");
        window->mEditor->moveCursor(QTextCursor::End);
        window->mnuPaste->trigger();
        QCOMPARE(window->mEditor->toPlainText(), "a = 1b = 2; ");
        QCOMPARE(QApplication::focusWidget(), findField());
    }

    // The Edit menu's keys leave the other widgets theirs: Ctrl+C in the
    // table copies its cells, in the find field its text; Ctrl+G still goes
    // to a position.
    void otherWidgetsKeepTheirKeys()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        window->mEditor->setPlainText(QStringLiteral("a = 1"));
        press(window->mEditor, QKeySequence(Qt::Key_F9));
        QCOMPARE(table(), QStringList{"A=1"});
        window->mEditor->selectAll(); // Copy in the Edit menu is enabled
        QVERIFY(window->mnuCopy->isEnabled());
        window->sgResults->setFocus();
        press(window->sgResults, QKeySequence::SelectAll);
        QCOMPARE(window->sgResults->selectionModel()->selectedIndexes().size(), 2);
        clipboard->clear();
        press(window->sgResults, QKeySequence::Copy);
        QCOMPARE(clipboard->text(), "A\t1\n");
        putCaretAt(0);

        TypeKeys(window->mEditor, "b = 2; ");
        typeToFind("= 1");
        findField()->selectAll();
        press(findField(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), "= 1");
        press(findField(), QKeySequence::Undo);
        QCOMPARE(findField()->text(), "");
        QCOMPARE(window->mEditor->toPlainText(), "b = 2; a = 1");

        script.answers = QStringList{"1"};
        press(findField(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QCOMPARE(script.prompts.size(), 1);
        QCOMPARE(window->mEditor->caretIndex(), 1);
    }

    // Alt and a key that no access key takes types nothing into the find
    // field: on a Latin layout it opens the menu whose Cyrillic access key
    // lies on that key, as it does from the editor.
    void latinKeyOfAnAccessKeyOpensItsMenuFromTheBar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+A: Файл") << int(Qt::Key_A) << "mnuFile";
        QTest::newRow("Alt+F: Правка") << int(Qt::Key_F) << "mnuEdit";
    }
    void latinKeyOfAnAccessKeyOpensItsMenuFromTheBar()
    {
        QFETCH(int, key);
        QFETCH(QString, menu);
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_F));
        QTest::keyClick(findField(), Qt::Key(key), Qt::AltModifier);
        QTRY_VERIFY(window->findChild<QMenu*>(menu)->isVisible());
        QCOMPARE(findField()->text(), "");
    }

    // While the bar shows, the editor's pane is as wide as the bar needs,
    // even in a narrow window; closed, the pane narrows again.
    void narrowWindowKeepsTheBarWhole()
    {
        window->mEditor->setPlainText(QStringLiteral("a = 2*sin(PI/4); b = -1.7976931348623157E308"));
        press(window->mEditor, QKeySequence(Qt::Key_F9));
        window->resize(250, 300);
        QTRY_COMPARE(window->width(), 250);
        QTRY_COMPARE(window->mEditor->width(), 30);
        press(window->mEditor, QKeySequence(Qt::CTRL | Qt::Key_H));
        QTRY_VERIFY(bar()->width() >= bar()->minimumSizeHint().width());
        QVERIFY(bar()->minimumSizeHint().width() > 30);
        QCOMPARE(window->mEditor->width(), bar()->width());
        QTest::keyClick(findField(), Qt::Key_Escape);
        QTRY_COMPARE(window->mEditor->width(), 30);
        window->resize(900, 300);
        QTRY_COMPARE(window->mEditor->width(), 177);
    }
};

QTEST_MAIN(TestFind)
#include "tst_find.moc"
