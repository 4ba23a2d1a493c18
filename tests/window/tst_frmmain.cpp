// The main window driven as a user drives it: text typed into the editor,
// commands by their shortcuts, boxes answered through the dialogs interface.
#include <QtTest>

#include <QAbstractButton>
#include <QHeaderView>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>

#include "engine/LemmPars.h"
#include "tests/window/WindowFixture.h"
#include "window/QtRussianTexts.h"
#include "window/results/ResultsModel.h"
#include "window/results/ResultsView.h"

// Drives one main window through Qt Test and compares what it shows with fixed texts and pixel
// widths. Qt Test calls init() before and cleanup() after each test function and each data row, so
// editor text, table and log don't carry over between rows. Most tests put text into the editor
// with run(), then read the outcome through table() and log(); boxes and prompts go through
// script, whose answers must be set before the command that asks. The application's font, default
// locale and installed button texts outlive the window, so a test that changes them affects those
// after it unless it sets them back.
class TestFrmMain : public WindowTest {
    Q_OBJECT

private:

    // The keys are sent to the editor whatever has the focus, so a shortcut is resolved as if
    // pressed while typing there.
    void press(const QKeySequence& keys)
    {
        QTest::keySequence(window->mEditor, keys);
    }
    // setPlainText() replaces the whole text and drops the undo history. Callers compare table()
    // and log() straight afterwards without waiting, so they rely on a short program having
    // finished when the F9 press returns.
    void run(const QString& text)
    {
        window->mEditor->setPlainText(text);
        press(QKeySequence(Qt::Key_F9));
    }

private slots:
    void init() { openActiveWindow(); }
    void cleanup() { DeleteScriptedWindow(window); }

    void standardButtonsSpeakRussian()
    {
        // Installed before the box is built, so its buttons are created with the Russian texts.
        // The '&' of an access key is stripped below, since only the word matters here.
        QVERIFY(InstallQtRussianTexts(*QCoreApplication::instance()));
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Да"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Нет"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Отмена"));
    }

    // table() gives each row as "name=value", so the single "=" is one row with both cells empty.
    // The title and the icon text hold the same two parts in opposite order.
    void startsWithHeaderAndOneEmptyRow()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Mirvalto 1.0.0 - [Безымянный.mv]"));
        QCOMPARE(window->windowIconText(), QStringLiteral("[Безымянный.mv] - Mirvalto 1.0.0"));
        QCOMPARE(window->results()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Переменная"));
        QCOMPARE(window->results()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Значение"));
        QCOMPARE(table(), QStringList{"="});
        QVERIFY(log().isEmpty());
    }

    void menusAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        // A row without a shortcut gets an empty QKeySequence, so the test also proves that such
        // an item has none. Standard keys such as QKeySequence::Undo turn into the platform's own
        // primary binding.
        const auto row = [](const char* name, const char* caption, QKeySequence shortcut = {}) {
            QTest::newRow(name) << QString(name) << QString::fromUtf8(caption) << shortcut;
        };
        row("mnuNew", "&Создать", QKeySequence(Qt::CTRL | Qt::Key_N));
        row("mnuOpen", "&Открыть...", QKeySequence(Qt::CTRL | Qt::Key_O));
        row("mnuSave", "Со&хранить...", QKeySequence(Qt::CTRL | Qt::Key_S));
        row("mnuSaveAs", "Сохранить &как...");
        row("mnuExit", "&Выход");
        row("mnuUndo", "&Отменить", QKeySequence::Undo);
        row("mnuRedo", "&Повторить", QKeySequence::Redo);
        row("mnuCut", "Вы&резать", QKeySequence::Cut);
        row("mnuCopy", "&Копировать", QKeySequence::Copy);
        row("mnuPaste", "Вст&авить", QKeySequence::Paste);
        row("mnuSelectAll", "Выделить &всё", QKeySequence::SelectAll);
        row("mnuFind", "&Найти...", QKeySequence::Find);
        row("mnuReplace", "&Заменить...", QKeySequence(Qt::CTRL | Qt::Key_H));
        row("mnuFindNext", "Найти &далее", QKeySequence(Qt::Key_F3));
        row("mnuFindPrevious", "Найти ран&ее", QKeySequence(Qt::SHIFT | Qt::Key_F3));
        row("mnuStart", "&Выполнить", QKeySequence(Qt::Key_F9));
        row("mnuClearTable", "Очистить &таблицу");
        row("mnuClearLog", "Очистить &лог ошибок");
        row("mnuGoTo", "&Перейти к позиции...", QKeySequence(Qt::CTRL | Qt::Key_G));
        row("mnuReadme", "&Readme.txt", QKeySequence(Qt::Key_F1));
        row("mnuAbout", "&О программе...");
    }
    void menusAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        // Found by object name, so renaming an action in the window breaks its row. The QVERIFY
        // leaves the function before a null pointer could be used.
        auto* action = window->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
    }

    void menuOrder()
    {
        // Flattens the menu bar into one list: each menu's title, then its items, with "-" for a
        // separator. It goes one level deep, so an item with a submenu would appear by its title
        // alone.
        QStringList seen;
        for (QAction* menu : window->MainMenu->actions()) {
            seen.append(menu->text());
            for (QAction* item : menu->menu()->actions())
                seen.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        QCOMPARE(seen, (QStringList{"&Файл", "&Создать", "&Открыть...", "Со&хранить...", "Сохранить &как...", "&Последние файлы", "-", "&Выход",
                                    "Пр&авка", "&Отменить", "&Повторить", "-", "Вы&резать", "&Копировать", "Вст&авить", "Выделить &всё", "-",
                                    "&Найти...", "&Заменить...", "Найти &далее", "Найти ран&ее",
                                    "&Проект", "&Выполнить", "Вы&числять при вводе", "Значения в &строках", "-", "Очистить &таблицу", "Очистить &лог ошибок", "-",
                                    "&Перейти к позиции...", "&Справка", "&Readme.txt", "-", "&О программе..."}));
    }

    // Each menu's items and the menu bar's menus have access keys of their own.
    void everyMenuItemHasItsOwnAccessKey()
    {
        // The menu bar stands first in the list, so the menu titles are checked against one
        // another just as the items of a menu are.
        QList<QWidget*> menus{window->MainMenu};
        for (QAction* menu : window->MainMenu->actions())
            menus.append(menu->menu());
        for (QWidget* menu : menus) {
            // Starts empty for each menu: the same letter may serve in two menus, but not twice in
            // one.
            QList<QKeySequence> keys;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator())
                    continue;
                // mnemonic() turns the letter after '&' into Alt plus that letter and gives an
                // empty sequence when the text has no '&'.
                const QKeySequence key = QKeySequence::mnemonic(item->text());
                QVERIFY2(!key.isEmpty(), qPrintable(item->text() + " has no access key"));
                QVERIFY2(!keys.contains(key), qPrintable(item->text() + " shares its access key"));
                keys.append(key);
            }
        }
    }

    void layoutKeepsEditorWidthAndLogHeight()
    {
        QCOMPARE(window->mEditor->width(), 177);
        QCOMPARE(window->listErrors->height(), 86);
        window->resize(900, 700);
        // A resize may reach the layout later, so this waits until the splitter has really grown;
        // the widths below could otherwise still be those of the old size.
        QTRY_COMPARE(window->Splitter1->height() > 600, true);
        QCOMPARE(window->mEditor->width(), 177);
        QCOMPARE(window->listErrors->height(), 86);
        // The designed widths are the minimums; the value column reaches the table's right edge.
        QCOMPARE(window->sgResults->columnWidth(0), 141);
        // The value column takes all that the 141 px of the name column leave in the viewport.
        QCOMPARE(window->sgResults->columnWidth(1), window->sgResults->viewport()->width() - 141);
    }

    // In a narrow window the widest value stays in view: the name column
    // gives up room first, then the editor, down to its minimum; the editor
    // gets its width back when the window grows again.
    void narrowWindowKeepsTheWidestValueInView_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("editorNarrower");
        // At 469 the editor must still have its full 177 px; from 400 down it must have lost some.
        QTest::newRow("designed width: the editor keeps 177") << 469 << false;
        QTest::newRow("400 wide") << 400 << true;
        QTest::newRow("320 wide") << 320 << true;
        QTest::newRow("250 wide: the editor at its minimum") << 250 << true;
    }
    void narrowWindowKeepsTheWidestValueInView()
    {
        QFETCH(int, width);
        QFETCH(bool, editorNarrower);
        // B has the longest text of the three, with a sign, 15 digits and a three-digit exponent,
        // so its width is what the value column must hold.
        run("a = 2*sin(PI/4); b = -1.7976931348623157E308; c = 1");
        QCOMPARE(table(), (QStringList{"A=1.41421356237309", "B=-1.79769313486232E308", "C=1"}));
        window->resize(width, 300);
        QTRY_COMPARE(window->width(), width);
        const TResultsView* view = window->sgResults;
        const int widest = view->fontMetrics().horizontalAdvance(QStringLiteral("-1.79769313486232E308"));
        QVERIFY2(view->columnWidth(1) >= widest, qPrintable(QString::number(view->columnWidth(1))));
        // The column's left edge plus its width must equal the viewport's width: neither a gap on
        // the right nor a part out of view.
        QCOMPARE(view->columnViewportPosition(1) + view->columnWidth(1), view->viewport()->width());
        QTRY_VERIFY(!view->horizontalScrollBar()->isVisible()); // it hides once the queued layout has run
        QCOMPARE(window->mEditor->width() < 177, editorNarrower);
        QVERIFY(window->mEditor->width() >= 30);
        // The names' width is the header's size hint, capped at 141: a hint of 90 would expect 90,
        // one of 160 still 141. At 30 px the editor has nothing more to give, so the check is left
        // out there.
        if (editorNarrower && window->mEditor->width() > 30) // the editor gives up room only once the names are as narrow as they need
            QCOMPARE(view->columnWidth(0), std::min(141, view->horizontalHeader()->sectionSizeHint(0)));
        window->resize(900, 300);
        QTRY_COMPARE(window->mEditor->width(), 177);
        QCOMPARE(view->columnWidth(0), 141);
    }

    // A width the user dragged the editor to is the one it keeps and gets back.
    void editorKeepsTheWidthDraggedTo()
    {
        run("a = 2*sin(PI/4); b = -1.7976931348623157E308");
        window->resize(900, 300);
        QTRY_COMPARE(window->width(), 900);
        // Handle 0 of a QSplitter is never shown; handle 1 is the one between the first and the
        // second pane.
        QSplitterHandle* handle = window->Splitter2->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(83, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(83, 0));
        // Read back rather than computed, because the splitter decides where the handle ends up.
        // From 177 a drag of 83 px should come to about 260, hence the bound of 250.
        const int dragged = window->mEditor->width();
        QVERIFY(dragged > 250);
        window->resize(700, 300);
        QTRY_COMPARE(window->width(), 700);
        QCOMPARE(window->mEditor->width(), dragged);
        // At 700 there was room for the dragged width. 400 forces the editor below even its
        // designed 177, so getting the dragged width back at 900 shows that it was remembered
        // through the squeeze.
        window->resize(400, 300);
        QTRY_VERIFY(window->mEditor->width() < 177);
        window->resize(900, 300);
        QTRY_COMPARE(window->mEditor->width(), dragged);
    }

    void runShowsVariablesOrMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expectedLog");
        QTest::addColumn<QStringList>("expectedTable");
        // X is the square root of 2, so Y is 2 + 1 and must show as a plain 3, without a tail of
        // rounding digits.
        QTest::newRow("worked example") << "X = 2*sin(PI/4);\nY = X^2 + 1" << QStringList{"Анализ завершен успешно!"}
                                        << QStringList{"X=1.41421356237309", "Y=3"};
        // z is never assigned: it reads as 0, which makes y equal 1, and it still gets a row.
        // Names are listed in capitals.
        QTest::newRow("names read only are listed at 0") << "y = z + 1" << QStringList{"Анализ завершен успешно!"}
                                                         << QStringList{"Y=1", "Z=0"};
        // Neither PI, though assigned to, nor E gets a row, so the table is left with its one
        // empty row.
        QTest::newRow("no variables of its own") << "PI = 4; PI*E" << QStringList{"Анализ завершен успешно!"} << QStringList{"="};
        QTest::newRow("empty editor") << "" << QStringList{"Не введено никакого текста"} << QStringList{"="};
        // Positions count from 1 and a line break counts as two: '#' is the 7th character, the
        // break takes 8 and 9, and '$' is the 10th.
        QTest::newRow("two unrecognised characters") << "X = 1 #\n$" << QStringList{"Непонятный символ в позиции 7",
                                                                                  "Непонятный символ в позиции 10"}
                                                     << QStringList{"="};
        // The emoji is two UTF-16 units in a QString but counts as one character: it is the 8th,
        // the space the 9th and the omega the 10th. Counted by units, the omega would be reported
        // at 11.
        QTest::newRow("outside Windows-1251 is one character") << "A = 1; \U0001F600 Ω" << QStringList{
            "Непонятный символ в позиции 8", "Непонятный символ в позиции 10"} << QStringList{"="};
    }
    void runShowsVariablesOrMessages()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expectedLog);
        QFETCH(QStringList, expectedTable);
        run(text);
        QCOMPARE(log(), expectedLog);
        QCOMPARE(table(), expectedTable);
        // None of these rows may open a box; their messages go to the log alone.
        QVERIFY(script.messages.empty());
    }

    void failedEvaluationKeepsTheTable()
    {
        run("A = 1; B = 2");
        // A = 5 comes before the division that fails, yet the table must still show A=1: values of
        // a run that breaks off are not shown in part. The log holds only the new message, the
        // first run's success line being gone.
        run("A = 5; B = 1/0");
        QCOMPARE(log(), QStringList{"Ошибка во время вычислений."});
        QCOMPARE(table(), (QStringList{"A=1", "B=2"}));
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].text, QStringLiteral("Ошибка вычислений"));
        QCOMPARE(script.messages[0].caption, QStringLiteral("Ошибка!"));
        QCOMPARE(script.messages[0].icon, QMessageBox::Critical);
    }

    void failedTranslationKeepsTheTable()
    {
        run("A = 1");
        // The unclosed bracket is reported as one line in the log, which replaces the line of the
        // first run; the table stays as that run left it.
        run("A = (1");
        QCOMPARE(log(), QStringList{"Лишняя открытая скобка"});
        QCOMPARE(table(), QStringList{"A=1"});
    }

    void shorterResultRemovesOldRows()
    {
        run("A=1; B=2; C=3; D=4; E5=5");
        // Confirms that there were five rows to begin with. The comparison below covers the whole
        // table, so a leftover fourth or fifth row would fail it.
        QCOMPARE(window->results()->rowCount(), 5);
        run("X=1; Y=2; Z=3");
        QCOMPARE(table(), (QStringList{"X=1", "Y=2", "Z=3"}));
    }

    void literalOverflowShowsTheErrorBoxAndAnEmptyLog()
    {
        run("A = 1");
        run("A = 2; B = 1e400");
        // The success line of the first run must be gone too, although this failure writes nothing
        // to the log itself.
        QVERIFY(log().isEmpty());
        QCOMPARE(table(), QStringList{"A=1"});
        QCOMPARE(script.messages.size(), 1u);
        // The caption has the form of the window's icon text, with '*' after the file name because
        // the text has been changed.
        QCOMPARE(script.messages[0].caption, QStringLiteral("[Безымянный.mv*] - Mirvalto 1.0.0"));
        QCOMPARE(script.messages[0].icon, QMessageBox::Critical);
        // The range counts from 1 and includes both ends: "A = 2; B = " takes 11 characters, so
        // 1e400 stands at 12 to 16.
        QVERIFY2(script.messages[0].text.contains("12 - 16"), qPrintable(script.messages[0].text));
    }

    void editedCellsShowUntilTheNextRun()
    {
        run("A = 1");
        // Column 1 holds the values. The edit goes through the model, as a cell editor would do
        // it, and F9 below runs the unchanged text again, so the typed value has no part in the
        // result.
        QVERIFY(window->results()->setData(window->results()->index(0, 1), "typed", Qt::EditRole));
        QCOMPARE(table(), QStringList{"A=typed"});
        press(QKeySequence(Qt::Key_F9));
        QCOMPARE(table(), QStringList{"A=1"});
    }

    void clearTableAndClearLog()
    {
        run("A = 1; B = 2");
        // Each command clears its own part only: the log survives the clearing of the table. A
        // cleared table looks as it does at the start, with one empty row.
        window->mnuClearTable->trigger();
        QCOMPARE(table(), QStringList{"="});
        QCOMPARE(log(), QStringList{"Анализ завершен успешно!"});
        window->mnuClearLog->trigger();
        QVERIFY(log().isEmpty());
        QCOMPARE(table(), QStringList{"="});
    }

    // The answer is the number of engine characters before the caret; the cursor column is a
    // QTextCursor position, where a line break counts once and the emoji twice. For "5" the engine
    // counts A, B, CR, LF, C and the editor only four. For "7" the two differences cancel out, so
    // both say 7.
    void goToPositionCountsLineBreaksTwice_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("cursor");
        // "AB", a line break, "CD", a character outside the BMP, "E":
        // engine indexes A0 B1 CR2 LF3 C4 D5 (emoji)6 E7
        QTest::newRow("0 is before the first character") << "0" << 0;
        QTest::newRow("after the line break") << "4" << 3;
        QTest::newRow("after C") << "5" << 4;
        QTest::newRow("after the emoji") << "7" << 7;
        QTest::newRow("inside CR LF goes after it") << "3" << 3;
        // Answers outside the text are no error: they go to the nearest end, here position 8 after
        // E, or 0 for a negative one.
        QTest::newRow("past the end") << "100" << 8;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("plus sign") << "+5" << 4;
    }
    void goToPositionCountsLineBreaksTwice()
    {
        QFETCH(QString, answer);
        QFETCH(int, cursor);
        window->mEditor->setPlainText(QStringLiteral("AB\nCD\U0001F600E"));
        // Must be set before Ctrl+G, since the prompt takes its answer from here.
        script.answers = {answer};
        press(QKeySequence(Qt::CTRL | Qt::Key_G));
        QCOMPARE(window->mEditor->textCursor().position(), cursor);
        QVERIFY(!window->mEditor->textCursor().hasSelection());
        QVERIFY(script.messages.empty());
    }

    void goToPositionOffersTheCaretIndex()
    {
        window->mEditor->setPlainText(QStringLiteral("AB\nCD\U0001F600E"));
        QTextCursor cursor = window->mEditor->textCursor();
        // The anchor is at 7 and the caret at 4, so the prompt shows which of them is used: the
        // caret has A, B, CR, LF and C before it and gives 5, while the anchor would give 7.
        cursor.setPosition(7);
        cursor.setPosition(4, QTextCursor::KeepAnchor); // selected backwards from after the emoji to after C
        window->mEditor->setTextCursor(cursor);
        press(QKeySequence(Qt::CTRL | Qt::Key_G)); // cancelled: the offered index stands
        // A recorded prompt reads "title|label|offered text".
        QCOMPARE(script.prompts, QStringList{"Абсолютная позиция|Введите значение абсолютной позиции:|5"});
        QCOMPARE(window->mEditor->textCursor().position(), 4);
        QVERIFY(!window->mEditor->textCursor().hasSelection());
    }

    void goToPositionRejectsWhatIsNoInteger_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        // One more than 2147483647, the largest signed 32-bit integer.
        QTest::newRow("beyond 32 bits") << "2147483648";
        QTest::newRow("two signs") << "+-1";
        QTest::newRow("trailing letters") << "12x";
        QTest::newRow("a full-width digit, shown whole") << "５";
    }
    void goToPositionRejectsWhatIsNoInteger()
    {
        QFETCH(QString, answer);
        window->mEditor->setPlainText(QStringLiteral("ABCDEF"));
        QTextCursor cursor = window->mEditor->textCursor();
        // The caret starts at 2 rather than 0, so a bad answer taken as 0 would be seen to move
        // it.
        cursor.setPosition(2);
        window->mEditor->setTextCursor(cursor);
        script.answers = {answer};
        press(QKeySequence(Qt::CTRL | Qt::Key_G));
        QCOMPARE(window->mEditor->textCursor().position(), 2);
        QCOMPARE(script.messages.size(), 1u);
        QCOMPARE(script.messages[0].caption, QStringLiteral("[Безымянный.mv*] - Mirvalto 1.0.0"));
        QCOMPARE(script.messages[0].icon, QMessageBox::Critical);
        // The box quotes the answer as it was typed; for the empty one that is "«»".
        QVERIFY2(script.messages[0].text.contains("«" + answer + "»"), qPrintable(script.messages[0].text));
    }

    // Every value's text fits its cell on one line, with the style's margins,
    // at the default font and at a large desktop font, with '.' and with ','.
    void valuesShowWhole_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("russian");
        // 0 points means that the application's font is left as it is.
        QTest::newRow("default font") << 0 << false;
        QTest::newRow("14 pt, ru_RU") << 14 << true;
    }
    void valuesShowWhole()
    {
        QFETCH(int, points);
        QFETCH(bool, russian);
        const QFont desktopFont = QApplication::font();
        if (points > 0) {
            QFont large = desktopFont;
            large.setPointSize(points);
            QApplication::setFont(large);
        }
        // QLocale::setDefault() tells no widget, so the window is sent the event by hand.
        // sendEvent() doesn't take ownership, which lets one event on the stack serve here and
        // again at the end.
        QEvent change(QEvent::LocaleChange);
        QLocale::setDefault(russian ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
        QApplication::sendEvent(window, &change);
        run(russian ? "A = 1/3; F = 1,7976931348623157e308; H = -1e-5/3; I = 2/3*1e300"
                    : "A = 1/3; F = 1.7976931348623157e308; H = -1e-5/3; I = 2/3*1e300");
        // In the order of the table's rows, A, F, H, I, so that the row number below also picks
        // the expected text. They are written with '.', and the Russian row swaps in ','.
        const QStringList values = {"0.333333333333333", "1.79769313486232E308", "-3.33333333333333E-6", "6.66666666666667E299"};

        TResultsView* table = window->sgResults;
        const QFontMetrics metrics(table->font());
        // The style's focus margin plus one pixel, on both sides of the text: a margin of 2 gives
        // 2 * (2 + 1) = 6 px.
        const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        // With wrapping off a value has a single line, so comparing its width with the cell's is
        // enough.
        QVERIFY(!table->wordWrap());
        for (int row = 0; row < values.size(); ++row) {
            const QString text = window->results()->index(row, 1).data().toString();
            QCOMPARE(text, russian ? QString(values[row]).replace('.', ',') : values[row]);
            const QRect cell = table->visualRect(window->results()->index(row, 1));
            QVERIFY2(metrics.horizontalAdvance(text) + margins <= cell.width(),
                     qPrintable(QString("%1 needs %2 px, the cell has %3").arg(text).arg(metrics.horizontalAdvance(text) + margins).arg(cell.width())));
            QVERIFY(metrics.height() <= cell.height());
            QCOMPARE(window->results()->index(row, 1).data(Qt::ToolTipRole).toString(), text);
        }
        // Wider than the table with the editor and the names at their narrowest,
        // the value column still shows every value, and a scroll bar comes.
        window->resize(200, 300);
        QTRY_VERIFY(table->viewport()->width() < table->columnWidth(0) + table->columnWidth(1));
        // Row 1 is F, the widest of the four values.
        const QString widest = window->results()->index(1, 1).data().toString();
        QVERIFY(metrics.horizontalAdvance(widest) + margins <= table->columnWidth(1));

        // Font and default locale belong to the application, so they are put back for the tests
        // that follow, which measure widths and expect '.'.
        QApplication::setFont(desktopFont);
        QLocale::setDefault(QLocale::c());
        QApplication::sendEvent(window, &change);
    }

    void decimalSeparatorFollowsTheLocale()
    {
        QEvent change(QEvent::LocaleChange);
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::sendEvent(window, &change);
        // The comma is the decimal separator both in the text that is run and in the value shown.
        run("X = 2,5");
        QCOMPARE(table(), QStringList{"X=2,5"});
        QLocale::setDefault(QLocale::c());
        QApplication::sendEvent(window, &change);
        QCOMPARE(table(), QStringList{"X=2,5"}); // the table keeps the text it was given
        // Only a new run brings the separator of the new locale into the table.
        run("X = 2.5");
        QCOMPARE(table(), QStringList{"X=2.5"});
    }
};

// Supplies main() with the application object that widgets need. The class uses Q_OBJECT inside a
// .cpp file, so its moc file is included after it.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
