// The worksheet editor's layout of long lines: a line with a long run of
// characters that allow no break among them breaks anywhere, at the rows
// Qt's own layout gives it; other lines break as Qt breaks them; and so
// after typing in them.
#include <QtTest>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "tests/window/WindowFixture.h"

class TestLongLines : public WindowTest {
    Q_OBJECT

private:
    QPlainTextEdit* editor() const { return window->mEditor; }

    // Where each row of the editor's first line starts.
    QList<int> editorRows() const
    {
        QList<int> starts;
        const QTextLayout& layout = *editor()->document()->firstBlock().layout();
        for (int row = 0; row < layout.lineCount(); ++row)
            starts.append(layout.lineAt(row).textStart());
        return starts;
    }
    // Where each row of `text` starts as Qt lays it out by itself, breaking
    // at word boundaries where it can, in the editor's font and row width.
    QList<int> qtRows(const QString& text) const
    {
        QTextLayout layout(text, editor()->font(), editor()->viewport());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const qreal width = editor()->document()->firstBlock().layout()->lineAt(0).width();
        QList<int> starts;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            starts.append(line.textStart());
        }
        layout.endLayout();
        return starts;
    }
    QTextOption::WrapMode firstLineWrap() const
    {
        return editor()->document()->firstBlock().layout()->textOption().wrapMode();
    }

private slots:
    void init()
    {
        window = OpenScriptedWindow(script);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup() { DeleteScriptedWindow(window); }

    void rowsAsQtBreaksThem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("breaksAnywhere");
        QTest::newRow("a line of '#'") << QString(20000, u'#') << true;
        QTest::newRow("a sum with no blanks") << QStringLiteral("X=1") + QStringLiteral("+1").repeated(10000) + u';' << true;
        QTest::newRow("a long line of words") << QStringLiteral("X = 1 + sin(Y); ").repeated(1000) << false;
        QTest::newRow("a short run") << QString(1000, u'#') << false;
    }
    void rowsAsQtBreaksThem()
    {
        QFETCH(QString, line);
        QFETCH(bool, breaksAnywhere);
        editor()->setPlainText(line);
        QCoreApplication::processEvents();
        QVERIFY(editorRows().size() > 10);
        QCOMPARE(editorRows(), qtRows(line));
        QCOMPARE(firstLineWrap(), breaksAnywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Typing in the middle lays the line out again, the same way.
        QTextCursor caret(editor()->document());
        caret.setPosition(int(line.size() / 2));
        editor()->setTextCursor(caret);
        QTest::keyClicks(editor(), breaksAnywhere ? "##" : " 2 ");
        QCoreApplication::processEvents();
        QCOMPARE(editorRows(), qtRows(editor()->document()->firstBlock().text()));
        QCOMPARE(firstLineWrap(), breaksAnywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Words before a long run: the run breaks anywhere, and the words
    // before it share the first row with its start.
    void wordsBeforeALongRunShareItsFirstRow()
    {
        const QString line = QStringLiteral("X = 1; ") + QString(20000, u'#');
        editor()->setPlainText(line);
        QCoreApplication::processEvents();
        QCOMPARE(firstLineWrap(), QTextOption::WrapAnywhere);
        const QList<int> rows = editorRows();
        QVERIFY(rows.size() > 10);
        const QTextLine first = editor()->document()->firstBlock().layout()->lineAt(0);
        QVERIFY(first.textLength() > 7);
        QCOMPARE(qtRows(line).value(1), 7);
    }
};

QTEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
