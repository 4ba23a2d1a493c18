// The aids beyond the commands: from a log line to its error, the error
// marks in the editor, copying cells and lines, accessible names.
#include <QtTest>

#include <QClipboard>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include "engine/LemmPars.h"
#include "tests/window/WindowFixture.h"

// Drives a real window through keys, mouse clicks and help events, and checks what leads a user
// from an engine message to the text it names, along with copying and accessible names. The tests
// put a worksheet in the editor, press F9, then read the log, the error marks, the editor's
// underlines, the caret, the tooltip or the clipboard. Two counts of position meet here: the
// editor's cursor positions start at 0 and count a line break once, while the engine's messages
// start at 1 and count it twice. A new window is opened before a test and deleted after it.
class TestAids : public WindowTest {
    Q_OBJECT

private:

    // Three mistakes over three lines: "3a" (characters 5 - 6), '#' at 20, an
    // unclosed '(' that names no character.
    void runThreeMistakes()
    {
        // The '#' stands at cursor position 18; one line break before it and the count from 1 make
        // that 20 in the engine's message. The '(' is still on the operator stack when the text
        // ends, so its message comes last and carries no span.
        window->mEditor->setPlainText(QStringLiteral("X = 3a + 1;\nY = 2 #;\nZ = (1"));
        QTest::keySequence(window->mEditor, QKeySequence(Qt::Key_F9));
        // The log can be read straight after the key because so short a run is over by then; the
        // tests with huge texts have to wait instead.
        QCOMPARE(log().size(), 3);
    }
    // The editor's marks as "start-end".
    QStringList marks() const
    {
        // These are the underlines handed to the editor, not window->errorMarks(): touching marks
        // are joined here, and marks far out of view are missing. The end is exclusive, so "4-6"
        // covers characters 4 and 5.
        QStringList ranges;
        for (const QTextEdit::ExtraSelection& mark : window->mEditor->extraSelections())
            ranges.append(QString::number(mark.cursor.selectionStart()) + "-" + QString::number(mark.cursor.selectionEnd()));
        return ranges;
    }
    // The tooltip over the character at cursor position `character`, at
    // `across` of its width; empty when none shows.
    QString tooltipOver(int character, double across)
    {
        // A tooltip can linger for a moment after hideText(), and one left from an earlier call
        // would pass for the answer to this one. If it stays, the text returned matches no
        // expected tooltip, not even the empty one.
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("<the last tooltip stays>");
        QTextCursor before(window->mEditor->document());
        before.setPosition(character);
        // The rectangle is in viewport coordinates and its left edge is where the character
        // begins, so adding a share of the character's width gives a point inside it: with a width
        // of 8, `across` 0.25 lands 2 pixels in.
        const QRect caret = window->mEditor->cursorRect(before);
        const int width = window->mEditor->fontMetrics().horizontalAdvance(window->mEditor->document()->characterAt(character));
        const QPoint at(caret.left() + qRound(across * width), caret.center().y());
        QHelpEvent help(QEvent::ToolTip, at, window->mEditor->viewport()->mapToGlobal(at));
        // sendEvent delivers the event before it returns, so the tooltip's state can be read on
        // the next line without waiting for the pointer to rest.
        QApplication::sendEvent(window->mEditor->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // Activates log line `row` the two ways a user can, by double-click or by Enter. The line is
    // made current first, since the Enter key acts on the current line.
    void activate(int row, bool byMouse)
    {
        QListView* lines = window->listErrors;
        const QModelIndex line = window->log()->index(row);
        lines->setFocus();
        lines->setCurrentIndex(line);
        if (byMouse) {
            // A double-click as a mouse makes it: a click, then the second press.
            const QPoint at = lines->visualRect(line).center();
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, at);
        }
        else
            QTest::keyClick(lines, Qt::Key_Return);
    }

private slots:
    // Qt Test runs this before each test function and again for each of its data rows, so no text,
    // mark or log line carries over. The window must be active, or focus and key checks would not
    // hold.
    void init()
    {
        window = OpenScriptedWindow(script);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup() { DeleteScriptedWindow(window); }

    void logLineLeadsToItsError_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        // A message with a span selects it: "3a" fills cursor positions 4 and 5, so the anchor is
        // 4 and the caret 6.
        QTest::newRow("span, double-click") << 0 << true << 4 << 6;
        QTest::newRow("span, Enter") << 0 << false << 4 << 6;
        // A message for one character selects nothing and leaves the caret just behind it: '#' is
        // at 18, so anchor and caret are both 19.
        QTest::newRow("one character, after a line break") << 1 << true << 19 << 19;
    }
    void logLineLeadsToItsError()
    {
        QFETCH(int, row);
        QFETCH(bool, byMouse);
        QFETCH(int, anchor);
        QFETCH(int, position);
        runThreeMistakes();
        activate(row, byMouse);
        QCOMPARE(window->mEditor->textCursor().anchor(), anchor);
        QCOMPARE(window->mEditor->textCursor().position(), position);
        // The focus was on the log when the line was activated, so this shows that it moved to the
        // editor.
        QVERIFY(window->mEditor->hasFocus());
        if (row == 0)
            QCOMPARE(window->mEditor->textCursor().selectedText(), QStringLiteral("3a"));
        else
            QCOMPARE(window->mEditor->toPlainText().at(position - 1), u'#');
    }

    void linesNamingNoPositionDoNothing()
    {
        runThreeMistakes();
        QTextCursor cursor = window->mEditor->textCursor();
        // Position 2 is neither the start of the text nor near an error, so a caret that moved
        // would be noticed.
        cursor.setPosition(2);
        window->mEditor->setTextCursor(cursor);
        // Row 2 is the unclosed parenthesis, whose message has no span to go to.
        activate(2, true);
        QCOMPARE(window->mEditor->textCursor().position(), 2);
        window->mEditor->setPlainText(QStringLiteral("X = 1"));
        QTest::keySequence(window->mEditor, QKeySequence(Qt::Key_F9));
        activate(0, false); // the closing line
        QCOMPARE(window->mEditor->textCursor().position(), 0);
    }

    void marksCoverExactlyTheNamedCharacters()
    {
        runThreeMistakes();
        QCOMPARE(marks(), (QStringList{"4-6", "18-19"}));
        const QTextEdit::ExtraSelection mark = window->mEditor->extraSelections().first();
        QCOMPARE(mark.format.underlineStyle(), QTextCharFormat::WaveUnderline);
        window->mEditor->setFocus();
        // Any edit can shift the characters the marks name, so a single typed letter must remove
        // them all.
        QTest::keyClicks(window->mEditor, "a");
        QVERIFY(marks().isEmpty());
    }

    void touchingMarksUnderlineAsOne()
    {
        window->mEditor->setPlainText(QStringLiteral("##### #"));
        QTest::keySequence(window->mEditor, QKeySequence(Qt::Key_F9));
        // Six messages keep six marks, one for each '#', although the first five are drawn as the
        // single underline "0-5". The space at 5 keeps the sixth apart.
        QCOMPARE(window->errorMarks().size(), std::size_t(6));
        QCOMPARE(marks(), (QStringList{"0-5", "6-7"}));
    }

    void marksGoAtTheNextRun()
    {
        runThreeMistakes();
        window->mEditor->document()->setPlainText(QStringLiteral("X = 3a + 1;\nY = 2 #;\nZ = (1"));
        runThreeMistakes();
        // Two, not four: the marks of the second run replace those of the first.
        QCOMPARE(marks().size(), 2);
        window->mEditor->setPlainText(QStringLiteral("X = 1"));
        QTest::keySequence(window->mEditor, QKeySequence(Qt::Key_F9));
        QVERIFY(marks().isEmpty());
    }

    // Every mark of a hundred thousand errors over as many lines, each in
    // place; the editor underlines those in view, and follows a scroll.
    void marksEveryErrorOfAHugeText()
    {
        constexpr int Errors = 100000;
        // The '#' lines leave the statement at its start, because unrecognised characters do not
        // end that state. "A =" on the last line is therefore still an assignment, and "3a" adds
        // just the one message that brings the total to 100000.
        window->mEditor->setPlainText(QStringLiteral("#\n").repeated(Errors - 1) + QStringLiteral("A = 3a"));
        QTest::keySequence(window->mEditor, QKeySequence(Qt::Key_F9));
        // A run longer than a moment ends on the engine's thread, after the key.
        QTRY_COMPARE_WITH_TIMEOUT(log().size(), Errors, 60000);
        const std::vector<TErrorMark>& all = window->errorMarks();
        QCOMPARE(all.size(), std::size_t(Errors));
        // Line k holds its '#' at cursor position 2k (engine position 3k + 1).
        for (const int k : {0, 1, 49999, Errors - 2}) {
            QCOMPARE(all[k].start, 2 * k);
            QCOMPARE(all[k].end, 2 * k + 1);
            QCOMPARE(all[k].row, k);
        }
        QCOMPARE(all.back().end - all.back().start, 2);
        // The last line has index 99999 and starts at engine position 3 * 99999 + 1 = 299998. Its
        // '3' is four characters further, so the message reads 300002 - 300003.
        QCOMPARE(log().last(), QString("Ошибка в позициях %1 - %2").arg(3 * (Errors - 1) + 5).arg(3 * (Errors - 1) + 6));

        QVERIFY(!marks().isEmpty());
        QCOMPARE(marks().first(), QStringLiteral("0-1"));
        // The bound shows that the editor gets the underlines around the view and not all hundred
        // thousand.
        QVERIFY(marks().size() < 1000);
        window->mEditor->moveCursor(QTextCursor::End);
        window->mEditor->ensureCursorVisible();
        const QString last = QString("%1-%2").arg(all.back().start).arg(all.back().end);
        QTRY_COMPARE(marks().last(), last);
    }

    // One line of a hundred thousand errors: every mark in place, the
    // underlines in view as one, and the tooltip over the last character.
    void marksEveryErrorOfALongLine()
    {
        constexpr int Errors = 100000;
        window->mEditor->setPlainText(QString(Errors, u'#'));
        QTest::keySequence(window->mEditor, QKeySequence(Qt::Key_F9));
        QTRY_COMPARE_WITH_TIMEOUT(log().size(), Errors, 60000);
        const std::vector<TErrorMark>& all = window->errorMarks();
        QCOMPARE(all.size(), std::size_t(Errors));
        for (const int k : {0, 1, Errors / 2, Errors - 1}) {
            QCOMPARE(all[k].start, k);
            QCOMPARE(all[k].end, k + 1);
            QCOMPARE(all[k].row, k);
        }
        QCOMPARE(marks().size(), 1);
        QCOMPARE(marks().first().section(u'-', 0, 0), QStringLiteral("0"));
        window->mEditor->moveCursor(QTextCursor::End);
        window->mEditor->ensureCursorVisible();
        // The first underline began at 0; once the view is at the end of the text, the last one
        // must reach cursor position 100000, the end of the line.
        QTRY_COMPARE(marks().last().section(u'-', 1, 1), QString::number(Errors));
        QCOMPARE(tooltipOver(Errors - 1, 0.5), QStringLiteral("Непонятный символ в позиции %1").arg(Errors));
    }

    // A tab that ends a wrapped line is laid out past the line's end, and
    // its underline with it: the mark shows as a band at the line's right
    // edge, into the editor's margin, where nothing else is drawn. The band
    // follows its line when the editor scrolls.
    void markOfATabAtAWrapShowsAtTheEdge_data()
    {
        QTest::addColumn<bool>("atWrap");
        QTest::addColumn<int>("scrolledLines");
        QTest::newRow("tab ends a wrapped line: a band at the edge") << true << 0;
        QTest::newRow("scrolled: the band follows its line") << true << 3;
        QTest::newRow("tab inside a line: the margin stays clear") << false << 0;
    }
    void markOfATabAtAWrapShowsAtTheEdge()
    {
        QFETCH(bool, atWrap);
        QFETCH(int, scrolledLines);
        QPlainTextEdit* editor = window->mEditor;
        const auto caretAt = [editor](int position) {
            QTextCursor cursor(editor->document());
            cursor.setPosition(position);
            return editor->cursorRect(cursor);
        };
        const QString above(4, u'\n');
        // The blank lines above let the line move up by three and stay in view; those below give
        // the scroll bar room to move.
        const auto text = [&](int digits) { return above + "a = " + QString(digits, '1') + " \t;" + QString(40, u'\n'); };
        const int start = int(above.size());
        // The longest number that leaves the tab after it on the line's first row.
        int digits = 1;
        // Tries one digit more each time. In that longer text the tab is at start + digits + 6;
        // once it falls to the next row, the current `digits` is the largest that fits. Without a
        // wrap the loop is skipped and one digit remains.
        while (atWrap && digits < 80) {
            editor->setPlainText(text(digits + 1));
            if (caretAt(start + digits + 6).top() != caretAt(start).top())
                break;
            ++digits;
        }
        // "a = " takes four characters, then come the digits and a space: with one digit the tab
        // is at 4 + 1 + 5 = 10.
        const int tab = start + digits + 5;
        editor->setPlainText(text(digits));
        // The ';' behind the tab must be on the next row exactly when a wrap is wanted, or the
        // case would not test what its name says.
        QCOMPARE(caretAt(tab + 1).top() != caretAt(start).top(), atWrap);
        QTest::keyClick(editor, Qt::Key_F9);
        // Each of the four line breaks above counts once more for the engine, and its count starts
        // at 1: a tab at cursor position 10 is reported at 15.
        QCOMPARE(log(), QStringList{QStringLiteral("Непонятный символ в позиции %1").arg(tab + above.size() + 1)});
        const int unscrolledTop = caretAt(start).top();
        editor->verticalScrollBar()->setValue(scrolledLines);
        QCOMPARE(caretAt(start).top() < unscrolledTop, scrolledLines > 0);
        // The band lies over the viewport, not in it.
        const QImage shown = editor->grab().toImage();
        // The picture is of the whole editor, frame included, so viewport coordinates have to be
        // shifted by the viewport's place in it.
        const QPoint viewport = editor->viewport()->pos();
        const int margin = int(editor->document()->documentMargin());
        int reddish = 0;
        for (int y = caretAt(tab).top() + 1; y < caretAt(tab).bottom(); ++y)
            for (int x = editor->viewport()->width() - margin; x < editor->viewport()->width(); ++x) {
                const QColor pixel = shown.pixelColor(viewport + QPoint(x, y));
                // Counts a pixel whose red exceeds both green and blue by more than 30, so grey
                // and black text or a white background adds nothing.
                reddish += pixel.red() > pixel.green() + 30 && pixel.red() > pixel.blue() + 30;
            }
        // More than four full rows of the margin's width must be red, which a few stray pixels
        // cannot reach.
        if (atWrap)
            QVERIFY2(reddish > margin * 4, qPrintable(QString::number(reddish) + " reddish pixels at the edge"));
        else
            QCOMPARE(reddish, 0);
    }

    // The tooltip belongs to the character under the pointer: both halves of
    // the marked '#', and not the space before it.
    void markShowsItsMessageAsTooltip_data()
    {
        QTest::addColumn<int>("character");
        QTest::addColumn<double>("across");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("left half of '#'") << 18 << 0.25 << "Непонятный символ в позиции 20";
        QTest::newRow("right half of '#'") << 18 << 0.75 << "Непонятный символ в позиции 20";
        // The caret position nearest to this point is 18, the one before '#', so a lookup by
        // nearest caret would wrongly show the message here.
        QTest::newRow("right half of the space before") << 17 << 0.75 << "";
        QTest::newRow("left half of ';' after") << 19 << 0.25 << "";
    }
    void markShowsItsMessageAsTooltip()
    {
        QFETCH(int, character);
        QFETCH(double, across);
        QFETCH(QString, tooltip);
        runThreeMistakes();
        QCOMPARE(tooltipOver(character, across), tooltip);
    }

    void copiesCellsAndLines()
    {
        window->mEditor->setPlainText(QStringLiteral("A = 1; B = 2.5E-20"));
        QTest::keySequence(window->mEditor, QKeySequence(Qt::Key_F9));
        window->sgResults->setFocus();
        window->sgResults->selectAll();
        QTest::keySequence(window->sgResults, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A\t1\nB\t2.5E-20\n"));

        runThreeMistakes();
        window->listErrors->setFocus();
        // The rows are selected last first, yet the copied text has them in log order, and the
        // unselected row 1 is absent.
        window->listErrors->selectionModel()->select(window->log()->index(2), QItemSelectionModel::Select);
        window->listErrors->selectionModel()->select(window->log()->index(0), QItemSelectionModel::Select);
        QTest::keySequence(window->listErrors, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Ошибка в позициях 5 - 6\nЛишняя открытая скобка\n"));
    }

    void copyingNothingKeepsTheClipboard()
    {
        runThreeMistakes();
        // With nothing selected in either pane, a copy must leave this text alone instead of
        // replacing it with an empty one.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        window->sgResults->clearSelection();
        window->sgResults->setFocus();
        QTest::keySequence(window->sgResults, QKeySequence::Copy);
        window->listErrors->clearSelection();
        window->listErrors->setFocus();
        QTest::keySequence(window->listErrors, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void everyPaneHasARussianName()
    {
        QCOMPARE(window->mEditor->accessibleName(), QStringLiteral("Рабочий лист"));
        QCOMPARE(window->sgResults->accessibleName(), QStringLiteral("Таблица переменных"));
        QCOMPARE(window->listErrors->accessibleName(), QStringLiteral("Журнал сообщений"));
        QCOMPARE(window->MainMenu->accessibleName(), QStringLiteral("Главное меню"));
    }
};

// Supplies a main() that creates the application object and runs the private slots. The moc
// include below is needed because a Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAids)
#include "tst_aids.moc"
