// The status bar and the line-number gutter: where the caret is, counted as
// the engine's messages count, what the runs are doing and how long the last
// one took; the gutter's numbers, width and stressed line.
#include "tests/window/WindowFixture.h"

#include <QStatusBar>
#include <QTextBlock>

#include <chrono>

#include "window/editor/EnginePositions.h"
#include "window/editor/EngineText.h"
#include "window/editor/LineNumberGutter.h"
#include "window/status/StatusText.h"
#include "window/status/StatusTexts.h"

using namespace std::chrono_literals;

// Drives a real worksheet window through Qt Test and compares what its status bar and line-number
// gutter show with values worked out by hand or by a slower independent count. Each test function
// and data row gets its own window from init, and cleanup deletes it. Tests put a text in the
// editor, move the caret or start a run, let events pass, then read the status texts' forms or the
// gutter's numbers. Forms are lists of wordings from the longest to the shortest, so the first is
// the full text. Positions given to the editor count UTF-16 units with a line break as one, while
// positions shown count as the engine does.
class TestStatus : public WindowTest {
    Q_OBJECT

private:
    // Looked up by object name on each call, so nothing is kept from one window to the next.
    // Renaming the widget makes this null, and the callers dereference it without a check.
    TStatusText* caretPlace() const { return window->statusBar()->findChild<TStatusText*>("caretPlace"); }
    TStatusText* runState() const { return window->statusBar()->findChild<TStatusText*>("runState"); }
    // Found by type alone among the editor's children, so this relies on the editor having a
    // single gutter.
    TLineNumberGutter* gutter() const { return window->mEditor->findChild<TLineNumberGutter*>(); }
    // The caret's place as the status bar says it in full, once the event loop has turned.
    QString caretText() const
    {
        QCoreApplication::processEvents();
        // value(0) gives an empty string when there are no forms, so a comparison fails with a
        // readable message instead of an index out of range.
        return caretPlace()->forms().value(0);
    }
    // Both numbers are document positions, not the engine's. The first setPosition drops any old
    // selection and sets both ends, the second moves only the caret's end; equal numbers leave no
    // selection.
    void putCaret(int anchor, int position)
    {
        QTextCursor cursor = window->mEditor->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the editor's caret moves only when the cursor is handed
        // back.
        window->mEditor->setTextCursor(cursor);
    }
    // The gutter's numbers of the lines in its view.
    std::vector<TLineNumberGutter::TNumber> numbersInView() const { return gutter()->numbersIn(gutter()->rect()); }

private slots:
    void init() { openActiveWindow(); }
    void cleanup() { DeleteScriptedWindow(window); }

    // The counts by hand: a line break is two characters of the engine's
    // text, a character outside the BMP one.
    void caretPlaceCountsAsTheEngine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the empty text") << "" << 0 << 0 << "Строка 1, столбец 1 · позиция 0";
        QTest::newRow("end of the first line, before its break") << "ab\ncde" << 2 << 2 << "Строка 1, столбец 3 · позиция 2";
        // Document position 3 is after "ab" and one break; the engine counts 2 + 2 = 4. The column
        // starts again at 1 on the new line.
        QTest::newRow("start of a line after CR LF") << "ab\ncde" << 3 << 3 << "Строка 2, столбец 1 · позиция 4";
        QTest::newRow("middle of a line after CR LF") << "ab\ncde" << 4 << 4 << "Строка 2, столбец 2 · позиция 5";
        QTest::newRow("end of a line after CR LF") << "ab\ncde" << 6 << 6 << "Строка 2, столбец 4 · позиция 7";
        QTest::newRow("end of the last of three lines") << "a\n\nbc" << 5 << 5 << "Строка 3, столбец 3 · позиция 7";
        // The two differences cancel out here: the break adds one and the emoji's two UTF-16 units
        // count as one, so document position 6 is also the engine's 6. The column shows the
        // emoji's part alone: a, emoji and b lie before the caret, giving 4.
        QTest::newRow("after an emoji in the caret's line") << "x\na\U0001F600b" << 6 << 6 << "Строка 2, столбец 4 · позиция 6";
        QTest::newRow("after an emoji on a line before") << "\U0001F600\nab" << 4 << 4 << "Строка 2, столбец 2 · позиция 4";
        // A line separator does not start a new line in the status bar, yet it counts as two
        // characters in the column as well as in the position: 1 + 2 + 1 = 4 before the caret,
        // though the document has 3.
        QTest::newRow("after a line separator inside the line") << "a\u2028b" << 3 << 3 << "Строка 1, столбец 4 · позиция 4";
        QTest::newRow("selection backwards: its moving end") << "abc\ndef" << 6 << 1 << "Строка 1, столбец 2 · позиция 1";
        // The status bar follows the moving end, 3 + 2 + 2 = 7, while caretIndex() gives the
        // selection's start, 1, for the same cursor.
        QTest::newRow("selection forwards: its moving end") << "abc\ndef" << 1 << 6 << "Строка 2, столбец 3 · позиция 7";
    }
    void caretPlaceCountsAsTheEngine()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, shown);
        window->mEditor->setPlainText(text);
        putCaret(anchor, position);
        QCOMPARE(caretText(), shown);
        // Go to position offers the selection's start, counted the same way.
        const QString rawText = window->mEditor->document()->toRawText();
        // The raw text has one UTF-16 unit per document position, so left(n) is exactly what
        // stands before position n. Converting that prefix to the engine's text and taking its
        // size gives the expected index without using the code under test.
        QCOMPARE(window->mEditor->caretIndex(), qint64(EngineText(rawText.left(std::min(anchor, position))).size()));
    }

    // Every place after every kind of edit is the one a walk over the whole
    // text finds; a text without uneven characters is known to be without
    // them, so that places are read from their own line.
    void placesFollowEdits()
    {
        QPlainTextEdit editor;
        // Made once, before any edit, and used to the end of the test, so its answers must keep up
        // with the document's changes.
        const TEnginePositions positions(editor.document());
        // The flag expected is about emoji and line separators; plain line breaks do not set it. A
        // failed check returns from the lambda alone, so the later steps still run and the step's
        // name tells which one failed.
        const auto checkEveryPlace = [&](const char* step, bool uneven) {
            const QString rawText = editor.document()->toRawText();
            // The end of the text is included, and so is the place between an emoji's two halves,
            // where the prefix ends in a lone first half that counts as one character.
            for (int position = 0; position <= rawText.size(); ++position)
                QVERIFY2(positions.placeOf(position).index == qint64(EngineText(rawText.left(position)).size()),
                         qPrintable(QStringLiteral("%1, position %2").arg(step).arg(position)));
            QVERIFY2(positions.holdsUnevenCharacters() == uneven, step);
        };
        QTextCursor cursor(editor.document());
        editor.setPlainText("ab\ncd\nef");
        checkEveryPlace("plain text", false);
        // Between c and d. The cursor moves past what it inserts, so the next insertion lands
        // right after the emoji.
        cursor.setPosition(4);
        cursor.insertText(QStringLiteral("\U0001F600"));
        checkEveryPlace("an emoji inserted", true);
        cursor.insertText(QStringLiteral("x\ny"));
        checkEveryPlace("a break after it", true);
        cursor.setPosition(1);
        cursor.insertText(QStringLiteral("\n\u2028-"));
        checkEveryPlace("a break and a line separator typed before the emoji", true);
        editor.undo();
        checkEveryPlace("undone", true);
        // Position 3 is just after the first break, so this joins the first two lines: the emoji
        // moves up a line and its index drops by two.
        cursor.setPosition(3);
        cursor.deletePreviousChar();
        checkEveryPlace("a break deleted before the emoji", true);
        // Replacing the whole text must also clear what was known of the old one's emoji, or the
        // flag would stay true.
        editor.setPlainText("ab\ncd");
        checkEveryPlace("a new plain text", false);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\nq\u2028r"));
        checkEveryPlace("a line separator added at the end", true);
        editor.selectAll();
        // Deletes through the editor's own key handling, where the steps before used a cursor.
        QTest::keyClick(&editor, Qt::Key_Delete);
        QVERIFY(editor.document()->isEmpty());
        checkEveryPlace("emptied", false);
        QTest::keyClicks(&editor, "a = 1");
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "b");
        checkEveryPlace("typed", false);
        cursor.setPosition(2);
        cursor.insertText(QStringLiteral("\U0001F600"));
        // The insertion left the cursor at 4, and its anchor stays there; going back to 2 selects
        // both halves of the emoji, which the next insertText replaces. With the last uneven
        // character gone, the flag must fall back to false.
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("z"));
        checkEveryPlace("the emoji typed over", false);
        // Halves of a pair apart are one character each, as the engine reads them.
        cursor.setPosition(1);
        cursor.insertText(QString(QChar(0xD83D)));
        checkEveryPlace("a first half alone", false);
        // Neither insertion holds a whole pair, so the flag has to come from the text as joined,
        // not from the inserted string alone.
        cursor.insertText(QString(QChar(0xDE00)));
        checkEveryPlace("its second half after it", true);
        cursor.setPosition(2);
        // The pair takes positions 1 and 2, so 2 to 3 selects its second half only.
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        checkEveryPlace("the second half deleted", false);
    }

    // The caret a chosen log line leaves stands at the position its message
    // names, an emoji and line breaks before it.
    void logLineLeadsToThePositionShown()
    {
        window->mEditor->setPlainText(QStringLiteral("{ \U0001F600 }\na = 1;\nb = 1 +* 2"));
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QCOMPARE(log(), QStringList{"Позиция 23: два подряд символа операции"});
        window->listErrors->setFocus();
        window->listErrors->setCurrentIndex(window->log()->index(0));
        QTest::keyClick(window->listErrors, Qt::Key_Return);
        // By hand: the first line is 5 characters and its break 2, the second 6 and 2, which makes
        // 15; "b = 1 +*" adds 8, giving 23 and column 9. The document's own position there is 22.
        QCOMPARE(caretText(), QStringLiteral("Строка 3, столбец 9 · позиция 23"));
        QCOMPARE(window->mEditor->caretIndex(), 23);
    }

    // While a run works and after it, by the Run command and while typing.
    void runStateFollowsTheRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whileTyping");
        QTest::addColumn<QString>("ending");
        // The ending is a piece of a regular expression, not literal text: how long a run takes
        // can't be foreseen, so both the timed wording and the one for less than a millisecond are
        // accepted.
        QTest::newRow("succeeded") << "a = 1" << false << "Вычислено (за|менее чем за) ";
        // Translates and then fails on the division, while the next row fails before evaluation;
        // both must end in the same words.
        QTest::newRow("failed evaluation") << "a = 1/0" << false << "Завершено с ошибкой (за|менее чем за) ";
        QTest::newRow("failed translation") << "a = 1 +* 2" << false << "Завершено с ошибкой (за|менее чем за) ";
        QTest::newRow("succeeded while typing") << "a = 1" << true << "Вычислено (за|менее чем за) ";
    }
    void runStateFollowsTheRuns()
    {
        QFETCH(QString, text);
        QFETCH(bool, whileTyping);
        QFETCH(QString, ending);
        QVERIFY(runState()->forms().isEmpty());
        if (whileTyping) {
            window->mnuLiveResults->trigger();
            QTest::keyClicks(window->mEditor, text);
            // Waits for the state to appear first: the wait for running() to turn false could
            // otherwise pass before typing had started a run.
            QTRY_VERIFY(!runState()->forms().isEmpty());
        } else {
            window->mEditor->setPlainText(text);
            QTest::keyClick(window->mEditor, Qt::Key_F9);
        }
        QTRY_VERIFY(!window->running());
        const QRegularExpression time("^" + ending + "(\\d+ мс|\\d+,\\d с|\\d+ мин \\d+ с|1 мс)$");
        QVERIFY2(time.match(runState()->forms().value(0)).hasMatch(), qPrintable(runState()->forms().value(0)));
    }

    void runStateWhileALongRunWorks()
    {
        // The worksheet must still be running at the checks below, so a short text would not do
        // here.
        window->mEditor->setPlainText(LongWorksheet());
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QVERIFY(window->running());
        QCOMPARE(runState()->forms().value(0), QStringLiteral("Вычисление…"));
        QTest::keyClick(window->mEditor, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
        // There is no wording here for less than a millisecond, so the cancelled run is expected
        // to have lasted at least one.
        const QRegularExpression time("^Прервано через (\\d+ мс|\\d+,\\d с|\\d+ мин \\d+ с)$");
        QVERIFY2(time.match(runState()->forms().value(0)).hasMatch(), qPrintable(runState()->forms().value(0)));

        // A new document forgets the run in progress and the time of the last.
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        QVERIFY(window->running());
        // Queued before the call, because New asks its question during it.
        script.replies.push_back(TAnswer::No); // not saved
        window->mnuNewClick(window);
        QVERIFY(runState()->forms().isEmpty());
        // The old run may still be winding up after New; once it has ended, its outcome must not
        // bring the state text back.
        QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
        QVERIFY(runState()->forms().isEmpty());
    }

    void runEndTexts_data()
    {
        using TKind = TRunOutcome::TKind;
        QTest::addColumn<TKind>("kind");
        QTest::addColumn<qint64>("nanoseconds");
        QTest::addColumn<QStringList>("forms");
        // Times are rounded, 12.4 ms to 12. The forms go from full wording to the bare time and
        // then an empty string, which lets the state vanish when there is no room.
        QTest::newRow("succeeded in 12 ms") << TKind::Succeeded << qint64(12'400'000)
                                            << QStringList{"Вычислено за 12 мс", "Вычислено, 12 мс", "12 мс", ""};
        QTest::newRow("succeeded within a millisecond")
            << TKind::Succeeded << qint64(300'000)
            << QStringList{"Вычислено менее чем за 1 мс", "Вычислено, < 1 мс", "< 1 мс", ""};
        // Halves round up: 1.25 s becomes 1,3.
        QTest::newRow("failed evaluation in 1.25 s")
            << TKind::EvaluationFailed << qint64(1'250'000'000)
            << QStringList{"Завершено с ошибкой за 1,3 с", "Ошибка, 1,3 с", "1,3 с", ""};
        QTest::newRow("failed translation") << TKind::TranslationFailed << qint64(999'400'000)
                                            << QStringList{"Завершено с ошибкой за 999 мс", "Ошибка, 999 мс", "999 мс", ""};
        QTest::newRow("out of memory") << TKind::OutOfMemory << qint64(2'000'000)
                                       << QStringList{"Завершено с ошибкой за 2 мс", "Ошибка, 2 мс", "2 мс", ""};
        // From a minute on, whole seconds are shown: 125.4 s is 125 s, or 2 min 5 s.
        QTest::newRow("cancelled after two minutes")
            << TKind::Cancelled << qint64(125'400'000'000)
            << QStringList{"Прервано через 2 мин 5 с", "Прервано, 2 мин 5 с", "2 мин 5 с", ""};
    }
    void runEndTexts()
    {
        // The type named in QFETCH must be the one the column was added with.
        QFETCH(TRunOutcome::TKind, kind);
        QFETCH(qint64, nanoseconds);
        QFETCH(QStringList, forms);
        QCOMPARE(RunEndTexts(kind, std::chrono::nanoseconds(nanoseconds)), forms);
    }

    void durationTexts_data()
    {
        QTest::addColumn<qint64>("milliseconds10");
        QTest::addColumn<QString>("text");
        // In tenths of a millisecond.
        QTest::newRow("one millisecond") << qint64(10) << "1 мс";
        QTest::newRow("rounded up to 2 ms") << qint64(15) << "2 мс";
        QTest::newRow("just under a second") << qint64(9994) << "999 мс";
        // The unit is chosen after rounding: 999.6 ms rounds to 1000 and so is shown as 1,0 s, not
        // as 1000 ms. The minute row below works alike, 59.96 s becoming 1 min 0 s.
        QTest::newRow("rounded to a second") << qint64(9996) << "1,0 с";
        QTest::newRow("tenths of a second") << qint64(13000) << "1,3 с";
        QTest::newRow("just under a minute") << qint64(599400) << "59,9 с";
        QTest::newRow("rounded to a minute") << qint64(599600) << "1 мин 0 с";
        // There is no unit above the minute: 3601 s stays 60 min 1 s.
        QTest::newRow("an hour and a second") << qint64(36010000) << "60 мин 1 с";
    }
    void durationTexts()
    {
        QFETCH(qint64, milliseconds10);
        QFETCH(QString, text);
        // A tenth of a millisecond is 100 microseconds, so 15 becomes 1500, or 1.5 ms.
        QCOMPARE(DurationText(std::chrono::microseconds(milliseconds10 * 100)), text);
    }

    // The caret's place is never cut: a narrower window shows the longest
    // form that fits, whole; the run's state gives way first.
    void narrowWindowShowsTheCaretPlaceWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("inFull");
        QTest::newRow("900 wide: both in full") << 900 << true;
        QTest::newRow("300 wide") << 300 << false;
        QTest::newRow("250 wide") << 250 << false;
    }
    void narrowWindowShowsTheCaretPlaceWhole()
    {
        QFETCH(int, width);
        QFETCH(bool, inFull);
        // Long numbers make the place wide: 20000 lines of 5 characters and a break of 2 give
        // 140000, and the 12 of the last line make 140012.
        window->mEditor->setPlainText(QStringLiteral("x = 1\n").repeated(20000) + "y = 10000000");
        window->mEditor->moveCursor(QTextCursor::End);
        QTest::keyClick(window->mEditor, Qt::Key_F9);
        // The run must be over before the window narrows, so that the state has its final forms,
        // time included, to choose from.
        QTRY_VERIFY(!window->running());
        window->resize(width, 300);
        QTRY_COMPARE(window->width(), width);
        QCOMPARE(caretText(), QStringLiteral("Строка 20001, столбец 13 · позиция 140012"));
        QTRY_COMPARE(caretPlace()->shown() == caretPlace()->forms().value(0), inFull);
        QVERIFY(caretPlace()->isVisible());
        // right() is the last pixel inside the widget, so being less than the bar's width means
        // nothing sticks out.
        QVERIFY(caretPlace()->geometry().right() < window->statusBar()->width());
        for (const TStatusText* text : {caretPlace(), runState()}) {
            QVERIFY(text->forms().contains(text->shown()));
            // The shown form must be one of the offered ones and have room for its whole advance,
            // which rules out clipped text. An empty form passes with any width.
            QVERIFY2(text->width() >= text->fontMetrics().horizontalAdvance(text->shown()), qPrintable(text->shown()));
        }
        QCOMPARE(runState()->shown() == runState()->forms().value(0), inFull);
    }

    // The gutter is as wide as the last line's number in the editor's
    // stressed font, beside the viewport, at every zoom.
    void gutterWidthFollowsLinesAndZoom()
    {
        TWorksheetEditor* editor = window->mEditor;
        // Measured anew on each call, since zooming changes the editor's font. Bold is used
        // because the caret's line has its number stressed.
        const auto digitWidth = [&] {
            QFont stressed = editor->font();
            stressed.setBold(true);
            return QFontMetrics(stressed).horizontalAdvance(u'0'); // the editor's font is fixed-pitch
        };
        const auto checkBeside = [&] {
            // right() is left plus width minus one, so the added 1 means the two touch with
            // neither gap nor overlap.
            QCOMPARE(gutter()->geometry().right() + 1, editor->viewport()->geometry().left());
            QCOMPARE(gutter()->height(), editor->viewport()->height());
        };
        editor->setPlainText(QStringLiteral("a\n").repeated(8) + "b");
        QCOMPARE(editor->document()->blockCount(), 9);
        const int nineLines = gutter()->width();
        checkBeside();
        editor->moveCursor(QTextCursor::End);
        // The tenth line brings a second digit.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(gutter()->width(), nineLines + digitWidth());
        checkBeside();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(gutter()->width(), nineLines);
        // A text opened in place of the editor's is fitted for as it comes in.
        const QString hundredLines = QStringLiteral("x\n").repeated(99) + "y";
        editor->replaceWholeText(hundredLines);
        QCOMPARE(editor->toPlainText(), hundredLines);
        // A hundred lines need three digits, two more than the nine-line baseline.
        QCOMPARE(gutter()->width(), nineLines + 2 * digitWidth());
        checkBeside();
        editor->replaceWholeText("a");
        QCOMPARE(gutter()->width(), nineLines);

        const int unzoomedDigit = digitWidth();
        editor->setZoom(8);
        QVERIFY(digitWidth() > unzoomedDigit);
        // Only the digit grows with the zoom; the rest of the gutter's width stays the same, so
        // the difference between the new and old digit is the whole change.
        QCOMPARE(gutter()->width(), nineLines + digitWidth() - unzoomedDigit);
        checkBeside();
        QCOMPARE(numbersInView().front().height, QFontMetrics(editor->font()).height());
        editor->setZoom(0);
        QCOMPARE(gutter()->width(), nineLines);
    }

    // Each line's number on its first row, none on the rows it wraps onto;
    // the caret's line's number stressed.
    void gutterNumbersFirstRowsAndStressesTheCaretLine()
    {
        TWorksheetEditor* editor = window->mEditor;
        editor->setPlainText(QStringLiteral("a = 1\n") + QStringLiteral("b = 2; ").repeated(12) + "\nc = 3");
        // Takes the expected top from the editor's own caret rectangle at the line's start. Lines
        // count from 1 here and blocks from 0.
        const auto firstRowTop = [&](int line) {
            return editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(line - 1))).top();
        };
        // The second line starts at 6, after "a = 1" and its break, so 8 is inside it.
        putCaret(8, 8);
        std::vector<TLineNumberGutter::TNumber> numbers = numbersInView();
        QCOMPARE(numbers.size(), 3u);
        QVERIFY(editor->document()->findBlockByNumber(1).layout()->lineCount() > 2); // the second line wraps
        for (int line = 1; line <= 3; ++line) {
            QCOMPARE(numbers[line - 1].line, line);
            QCOMPARE(numbers[line - 1].top, firstRowTop(line));
            QCOMPARE(numbers[line - 1].current, line == 2);
        }
        // characterCount() includes the final block's separator, so one less is the last place a
        // caret can stand.
        putCaret(editor->document()->characterCount() - 1, editor->document()->characterCount() - 1);
        numbers = numbersInView();
        QCOMPARE((std::vector<bool>{numbers[0].current, numbers[1].current, numbers[2].current}),
                 (std::vector<bool>{false, false, true}));

        // A click on a number puts the caret at its line's start.
        QTest::mouseClick(gutter(), Qt::LeftButton, {}, QPoint(2, firstRowTop(2) + 2));
        QCOMPARE(editor->textCursor().position(), 6);
        QVERIFY(!editor->textCursor().hasSelection());
        QCOMPARE(numbersInView()[1].current, true);
    }

    // A long worksheet scrolled to its middle: the numbers of the lines in
    // view, and no others.
    void gutterReadsTheLinesInViewAlone()
    {
        TWorksheetEditor* editor = window->mEditor;
        editor->setPlainText(QStringLiteral("x = 1\n").repeated(100000));
        QTextCursor middle(editor->document()->findBlockByNumber(50000));
        editor->setTextCursor(middle);
        editor->ensureCursorVisible();
        const std::vector<TLineNumberGutter::TNumber> numbers = numbersInView();
        const int rows = editor->viewport()->height() / numbers.front().height;
        QVERIFY(numbers.size() >= std::size_t(rows));
        // Up to two lines more than the full rows: one cut by the top edge and one by the bottom.
        QVERIFY(numbers.size() <= std::size_t(rows) + 2);
        QVERIFY(numbers.front().top <= 0 && numbers.front().top + numbers.front().height > 0);
        QVERIFY(numbers.back().top < editor->viewport()->height());
        const auto current = std::find_if(numbers.begin(), numbers.end(), [](const auto& number) { return number.current; });
        QVERIFY(current != numbers.end());
        QCOMPARE(current->line, 50001);
        // The span from first to last equals the count, so no line is left out between them.
        QCOMPARE(numbers.back().line - numbers.front().line + 1, int(numbers.size()));
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestStatus)
#include "tst_status.moc"
