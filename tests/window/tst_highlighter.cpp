// The worksheet editor's colours: each kind of token as the engine reads it,
// comments over several lines, edits that open and close a comment, light
// and dark palettes, lazily coloured long worksheets; and the line tokenizer
// beside the engine's own scanner.
#include <QtTest>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>

#include <cmath>

#include "engine/LemmPars.h"
#include "tests/window/WindowFixture.h"
#include "window/editor/EngineText.h"
#include "window/editor/WorksheetHighlighter.h"
#include "window/editor/WorksheetTokens.h"

Q_DECLARE_METATYPE(TWorksheetTokenKind)

namespace {

using Kind = TWorksheetTokenKind;

// WCAG 2 contrast ratio of two colours.
double Luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Far enough from the part in view that no colours of a long line reach
// there, and near enough to lie inside a line of a hundred thousand characters.
constexpr int FarFromView = 20000;

// One line of `plusses` times "+1": "X=1+1+...+1;".
QString LongSum(int plusses)
{
    return QStringLiteral("X=1") + QStringLiteral("+1").repeated(plusses) + u';';
}

// A worksheet of `lines` copies of `line`.
QString Repeated(const QString& line, int lines)
{
    return (line + u'\n').repeated(lines);
}

constexpr Kind AllKinds[] = {Kind::Number, Kind::Name, Kind::Function, Kind::Operator,
                             Kind::Semicolon, Kind::Comment, Kind::Unknown};

} // namespace

class TestHighlighter : public WindowTest {
    Q_OBJECT

private:
    TWorksheetHighlighter* highlighter = nullptr;

    QPlainTextEdit* editor() const { return window->mEditor; }

    // The format the editor's layout gives the character at cursor position
    // `position`: that of the last range over it.
    QTextCharFormat formatAt(int position) const
    {
        const QTextBlock block = editor()->document()->findBlock(position);
        const int offset = position - block.position();
        QTextCharFormat format;
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (offset >= range.start && offset < range.start + range.length)
                format = range.format;
        return format;
    }
    // "kind" of the character at `position` as the colours tell it, or "none".
    QString kindShownAt(int position) const
    {
        const QTextCharFormat format = formatAt(position);
        for (const Kind kind : AllKinds)
            if (format == highlighter->format(kind))
                return QString::number(static_cast<int>(kind));
        return QStringLiteral("none");
    }
    static QString kindText(Kind kind) { return QString::number(static_cast<int>(kind)); }

    // Whether the pixels the editor last painted for line `line` show the
    // foreground colour of `kind` (read from the screen, not painted anew),
    // give or take what smoothing the glyphs' edges does to it.
    bool lineShowsColour(int line, Kind kind) const
    {
        const QTextBlock block = editor()->document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        const QRect rect = editor()->cursorRect(cursor);
        const QPoint origin = editor()->viewport()->mapTo(window, QPoint(0, rect.top()));
        const QImage pixels = window->screen()->grabWindow(window->winId(), origin.x(), origin.y(),
                                                           editor()->viewport()->width(), rect.height()).toImage();
        const QRgb colour = highlighter->format(kind).foreground().color().rgb();
        const auto near = [colour](QRgb pixel) {
            return std::max({std::abs(qRed(pixel) - qRed(colour)), std::abs(qGreen(pixel) - qGreen(colour)),
                             std::abs(qBlue(pixel) - qBlue(colour))}) <= 32;
        };
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (near(pixels.pixel(x, y)))
                    return true;
        return false;
    }

    void show(const QString& text)
    {
        editor()->setPlainText(text);
        QTRY_VERIFY(highlighter->settled());
    }
    // Every line in view: its first block and the one after the last.
    std::pair<QTextBlock, QTextBlock> linesInView() const
    {
        const QRect view = editor()->viewport()->rect();
        const QTextDocument& document = *editor()->document();
        return {document.findBlock(editor()->cursorForPosition(view.topLeft()).position()),
                document.findBlock(editor()->cursorForPosition(view.bottomRight()).position()).next()};
    }
    // Every character of the lines in view, as the tokenizer sees it from the
    // true comment state, is shown in its kind's format; blanks in none.
    void verifyViewShowsTokens()
    {
        const auto [first, end] = linesInView();
        QVERIFY(first.isValid());
        const QTextDocument& document = *editor()->document();
        bool inComment = CommentOpenAt(document, first.position());
        int lines = 0;
        for (QTextBlock block = first; block != end; block = block.next(), ++lines) {
            std::vector<TWorksheetToken> tokens;
            inComment = ScanWorksheetLine(block.text(), inComment, tokens);
            for (const TWorksheetToken& token : tokens)
                for (int at = token.start; at < token.start + token.length; ++at)
                    QCOMPARE(kindShownAt(block.position() + at), kindText(token.kind));
        }
        QVERIFY(lines > 5);
    }

    // The characters in view: the cursor positions of the first and of the one after the last.
    std::pair<int, int> charactersInView() const
    {
        const QRect view = editor()->viewport()->rect();
        return {editor()->cursorForPosition(view.topLeft()).position(),
                editor()->cursorForPosition(view.bottomRight()).position()};
    }
    // Every character in view of a worksheet of one line is shown in the
    // format of its token's kind.
    void verifyLineShowsTokensInView()
    {
        const QTextBlock line = editor()->document()->firstBlock();
        std::vector<TWorksheetToken> tokens;
        ScanWorksheetLine(line.text(), false, tokens);
        const auto [from, to] = charactersInView();
        QVERIFY(to - from > 100);
        for (const TWorksheetToken& token : tokens)
            for (int at = std::max(token.start, from); at < std::min(token.start + token.length, to); ++at)
                QCOMPARE(kindShownAt(at), kindText(token.kind));
    }

private slots:
    void init()
    {
        window = OpenScriptedWindow(script);
        QVERIFY(QTest::qWaitForWindowActive(window));
        highlighter = editor()->findChild<TWorksheetHighlighter*>();
        QVERIFY(highlighter);
    }
    void cleanup() { DeleteScriptedWindow(window); }

    void colourOfEachToken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("number") << "X = 12;" << 5 << Kind::Number;
        QTest::newRow("decimal comma inside a number") << "X = 1,5;" << 6 << Kind::Number;
        QTest::newRow("number starting with a comma") << ",5" << 0 << Kind::Number;
        QTest::newRow("exponent sign inside a number") << "1e-5" << 2 << Kind::Number;
        QTest::newRow("exponent digit after the sign") << "1e-5" << 3 << Kind::Number;
        QTest::newRow("minus after a name ending in e") << "Xe-5" << 2 << Kind::Operator;
        QTest::newRow("minus after a plain number") << "1-5" << 1 << Kind::Operator;
        QTest::newRow("malformed number is one number") << "2x" << 1 << Kind::Number;
        QTest::newRow("name with digits") << "V12 = 1" << 2 << Kind::Name;
        QTest::newRow("name with Cyrillic letters") << "XЖя = 1" << 1 << Kind::Name;
        QTest::newRow("name with '#' and '.' inside") << "a#b.c" << 3 << Kind::Name;
        QTest::newRow("function in lower case") << "sin(1)" << 1 << Kind::Function;
        QTest::newRow("function in upper case") << "ARCCOS(1)" << 5 << Kind::Function;
        QTest::newRow("function in mixed case") << "Tg(1)" << 0 << Kind::Function;
        QTest::newRow("longer than a function") << "sinh(1)" << 0 << Kind::Name;
        QTest::newRow("function name with a digit") << "sin2" << 0 << Kind::Name;
        for (const char operation : {'+', '-', '*', '/', '^', '(', ')', '='})
            QTest::addRow("operator %c", operation) << QStringLiteral("a %1 b").arg(QChar(operation)) << 2 << Kind::Operator;
        QTest::newRow("operator ends a name") << "a+b" << 1 << Kind::Operator;
        QTest::newRow("semicolon") << "a;b" << 1 << Kind::Semicolon;
        QTest::newRow("comment's opening brace") << "a {note} b" << 2 << Kind::Comment;
        QTest::newRow("comment's text") << "a {note} b" << 4 << Kind::Comment;
        QTest::newRow("comment's closing brace") << "a {note} b" << 7 << Kind::Comment;
        QTest::newRow("code after a comment") << "a {note} b" << 9 << Kind::Name;
        QTest::newRow("comment ends a name") << "X{note}=1" << 0 << Kind::Name;
        QTest::newRow("first closing brace ends a comment") << "{ { } }" << 6 << Kind::Unknown;
        QTest::newRow("period alone") << ".5" << 0 << Kind::Unknown;
        QTest::newRow("number after a period") << ".5" << 1 << Kind::Number;
        QTest::newRow("'#' alone") << "X = # 1" << 4 << Kind::Unknown;
        QTest::newRow("'}' outside a comment") << "X } 1" << 2 << Kind::Unknown;
        QTest::newRow("tab at a token's start") << "\tX" << 0 << Kind::Unknown;
        QTest::newRow("Cyrillic letter at a token's start") << "Ж = 1" << 0 << Kind::Unknown;
        QTest::newRow("character outside the BMP") << "X = \U0001F600" << 5 << Kind::Unknown;
        QTest::newRow("name on the next line") << "X\nY" << 2 << Kind::Name;
    }
    void colourOfEachToken()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(Kind, kind);
        show(text);
        QCOMPARE(kindShownAt(position), kindText(kind));
    }

    // Light and dark bases give other colours, each readable on its base,
    // every kind its own; a palette change recolours the view.
    void paletteChoosesReadableColours()
    {
        show(QStringLiteral("X = 2*sin(1) + # ; { note }"));
        QList<QColor> numberColours;
        for (const auto& [base, text] : {std::pair(QColor(Qt::white), QColor(Qt::black)),
                                         std::pair(QColor(0x1e, 0x1e, 0x1e), QColor(0xdc, 0xdc, 0xdc))}) {
            QPalette palette = editor()->palette();
            palette.setColor(QPalette::Base, base);
            palette.setColor(QPalette::Text, text);
            editor()->setPalette(palette);
            QCoreApplication::processEvents();
            QList<QColor> colours;
            for (const Kind kind : AllKinds) {
                const QTextCharFormat format = highlighter->format(kind);
                const QColor foreground = format.foreground().color();
                const QColor background = format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : base;
                QVERIFY2(Contrast(foreground, background) >= 4.5, qPrintable(foreground.name() + " on " + background.name()));
                QVERIFY2(!colours.contains(foreground), qPrintable(foreground.name()));
                colours.append(foreground);
            }
            QCOMPARE(kindShownAt(4), kindText(Kind::Number));
            numberColours.append(formatAt(4).foreground().color());
        }
        QVERIFY(numberColours[0] != numberColours[1]);
    }

    // Colours change no character's advance: the line with the editor's
    // formats is as wide as without them.
    void colouringKeepsWidths()
    {
        const QString text = QStringLiteral("{ note } X1 = 2,5e-3*sin(Y) - # ; Ж");
        show(text);
        const QList<QTextLayout::FormatRange> formats = editor()->document()->firstBlock().layout()->formats();
        QVERIFY(formats.size() > 5);
        const auto width = [&](const QList<QTextLayout::FormatRange>& ranges) {
            QTextLayout layout(text, editor()->font());
            layout.setFormats(ranges);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            return line.naturalTextWidth();
        };
        QCOMPARE(width(formats), width({}));
    }

    void commentAcrossThreeLines()
    {
        const QString text = QStringLiteral("a = 1; {first\nmiddle; 2 + b\nlast} b = 2;");
        show(text);
        const auto at = [&](const char* part, int line) {
            const QTextBlock block = editor()->document()->findBlockByNumber(line);
            return block.position() + static_cast<int>(block.text().indexOf(QLatin1String(part)));
        };
        QCOMPARE(kindShownAt(at("1", 0)), kindText(Kind::Number));
        QCOMPARE(kindShownAt(at("first", 0)), kindText(Kind::Comment));
        for (const char* part : {"middle", ";", "2", "+", "b"})
            QCOMPARE(kindShownAt(at(part, 1)), kindText(Kind::Comment));
        QCOMPARE(kindShownAt(at("last", 2)), kindText(Kind::Comment));
        QCOMPARE(kindShownAt(at("}", 2)), kindText(Kind::Comment));
        QCOMPARE(kindShownAt(at("b", 2)), kindText(Kind::Name));
        QCOMPARE(kindShownAt(at("=", 2)), kindText(Kind::Operator));
        QCOMPARE(kindShownAt(at("2", 2)), kindText(Kind::Number));
        QCOMPARE(kindShownAt(at(";", 2)), kindText(Kind::Semicolon));
    }

    // A '{' typed at the top turns every line in view into comment; deleting
    // it turns them back; so do edits that open or close a comment further down.
    void braceTypedAtTopRecoloursView()
    {
        show(Repeated(QStringLiteral("X = 1 + sin(Y);"), 50000));
        editor()->moveCursor(QTextCursor::Start);
        QTest::keyClick(editor(), '{');
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
        const auto [first, end] = linesInView();
        for (QTextBlock block = first.next(); block != end; block = block.next())
            QCOMPARE(kindShownAt(block.position() + 4), kindText(Kind::Comment));
        QVERIFY(lineShowsColour(3, Kind::Comment));
        QVERIFY(!lineShowsColour(3, Kind::Number));
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
        QCOMPARE(kindShownAt(editor()->document()->findBlockByNumber(3).position() + 4), kindText(Kind::Number));
        QVERIFY(lineShowsColour(3, Kind::Number));
        // Pasted lines that close the comment a '{' above opened.
        QTextCursor cursor(editor()->document()->findBlockByNumber(2));
        cursor.insertText(QStringLiteral("{"));
        cursor.setPosition(editor()->document()->findBlockByNumber(6).position());
        cursor.insertText(QStringLiteral("close }\nZ = 2;\n"));
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
        QCOMPARE(kindShownAt(editor()->document()->findBlockByNumber(4).position()), kindText(Kind::Comment));
        QCOMPARE(kindShownAt(editor()->document()->findBlockByNumber(7).position()), kindText(Kind::Name));
        // Undoing the paste opens the comment again down to the end of the view.
        editor()->undo();
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
        QCOMPARE(kindShownAt(editor()->document()->findBlockByNumber(7).position()), kindText(Kind::Comment));
        // Braces above the view, among lines not coloured since the first
        // ones: they close the comment, then open one again.
        editor()->verticalScrollBar()->setValue(100);
        QCoreApplication::processEvents();
        for (const auto& [line, brace, kind] : {std::tuple(50, u'}', Kind::Name), std::tuple(60, u'{', Kind::Comment)}) {
            QTextCursor(editor()->document()->findBlockByNumber(line)).insertText(QString(brace));
            QCoreApplication::processEvents();
            verifyViewShowsTokens();
            QCOMPARE(kindShownAt(linesInView().first.position()), kindText(kind));
        }
    }

    // In a long worksheet the lines come into view coloured wherever it is
    // scrolled to, even before the comment state of every line is known.
    void longWorksheetColouredWhereScrolled_data()
    {
        QTest::addColumn<bool>("waitForStates");
        QTest::newRow("scrolled at once") << false;
        QTest::newRow("scrolled when every state is known") << true;
    }
    void longWorksheetColouredWhereScrolled()
    {
        QFETCH(bool, waitForStates);
        // A comment over the first half; no brace in the second.
        const int lines = 200000;
        editor()->setPlainText(QStringLiteral("{ open\n") + Repeated(QStringLiteral("X = 1;"), lines / 2)
                               + QStringLiteral("close }\n") + Repeated(QStringLiteral("Y = sin(2);"), lines / 2));
        if (waitForStates)
            QTRY_VERIFY(highlighter->settled());
        QScrollBar* scrollBar = editor()->verticalScrollBar();
        scrollBar->setValue(scrollBar->maximum());
        QTRY_VERIFY(highlighter->settled());
        verifyViewShowsTokens();
        QCOMPARE(kindShownAt(linesInView().first.position()), kindText(Kind::Name));
        scrollBar->setValue(lines / 4);
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
        QCOMPARE(kindShownAt(linesInView().first.position()), kindText(Kind::Comment));
    }

    // A text just put in shows its tokens at its first paint, and the lines
    // below the view theirs when scrolled to, before the comment state of
    // every line is known: a comment over the lines at the top, one opened
    // at the top and closed far below, one opened just below the view.
    void newTextColouredFromTop_data()
    {
        QTest::addColumn<QString>("text");
        const QString lines = Repeated(QStringLiteral("Y = sin(2);"), 20000);
        QTest::newRow("comment over the top lines") << QStringLiteral("{ open\nX = 1;\nclose } Z = 2;\n") + lines;
        QTest::newRow("comment open past the view")
            << QStringLiteral("X = 1; { open\n") + lines + QStringLiteral("close }\n") + lines;
        QTest::newRow("comment opening below the view")
            << Repeated(QStringLiteral("X = 1;"), 60) + QStringLiteral("{ open\n") + lines;
    }
    void newTextColouredFromTop()
    {
        QFETCH(QString, text);
        editor()->setPlainText(text);
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
        QScrollBar* scrollBar = editor()->verticalScrollBar();
        scrollBar->setValue(scrollBar->value() + 50);
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
    }

    // Touching tokens of one kind share one format range; tokens apart, or
    // of other kinds, have their own.
    void touchingTokensOfOneKindShareARange()
    {
        show(QStringLiteral("X=####; ## #"));
        QStringList ranges;
        for (const QTextLayout::FormatRange& range : editor()->document()->firstBlock().layout()->formats())
            ranges.append(QStringLiteral("%1+%2").arg(range.start).arg(range.length));
        QCOMPARE(ranges, (QStringList{"0+1", "1+1", "2+4", "6+1", "8+2", "11+1"}));
        for (const int position : {2, 5, 8, 9, 11})
            QCOMPARE(kindShownAt(position), kindText(Kind::Unknown));
    }

    // A line of a hundred thousand characters shows its colours wherever it
    // is scrolled to, and carries them only around the part in view: its
    // layout would otherwise split it at every token and walk the tokens
    // after each of its rows.
    void longLineColouredAroundView_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("scrolledTo");
        const QString sum = LongSum(50000);
        QTest::newRow("sum, at its start") << sum << 0.0;
        QTest::newRow("sum, in its middle") << sum << 0.5;
        QTest::newRow("sum, at its end") << sum << 1.0;
        QTest::newRow("unknown characters, in the middle") << QString(100000, u'#') << 0.5;
        QTest::newRow("comment, at its end") << QStringLiteral("X = 1; {") + QStringLiteral("note ").repeated(20000) + "} Y = 2;" << 1.0;
    }
    void longLineColouredAroundView()
    {
        QFETCH(QString, line);
        QFETCH(double, scrolledTo);
        show(line);
        QScrollBar* scrollBar = editor()->verticalScrollBar();
        scrollBar->setValue(qRound(scrollBar->maximum() * scrolledTo));
        QCoreApplication::processEvents();
        verifyLineShowsTokensInView();
        const auto [from, to] = charactersInView();
        for (const QTextLayout::FormatRange& range : editor()->document()->firstBlock().layout()->formats())
            QVERIFY2(range.start + range.length > from - FarFromView && range.start < to + FarFromView,
                     qPrintable(QStringLiteral("a range at %1, the view from %2 to %3").arg(range.start).arg(from).arg(to)));
    }

    // Typing in the middle of a long line changes its text and the colours
    // in view: characters that join a number, a brace that opens a comment
    // to the line's end, and its deletion.
    void typingInLongLineRecoloursView()
    {
        show(LongSum(50000));
        const int middle = 50000; // a '1', a '+' after it
        QTextCursor caret(editor()->document());
        caret.setPosition(middle + 1);
        editor()->setTextCursor(caret);
        editor()->centerCursor();
        QCoreApplication::processEvents();
        QTest::keyClicks(editor(), "23");
        QCoreApplication::processEvents();
        QCOMPARE(editor()->document()->firstBlock().text().mid(middle - 1, 5), QStringLiteral("+123+"));
        verifyLineShowsTokensInView();
        QCOMPARE(kindShownAt(middle + 2), kindText(Kind::Number));
        QCOMPARE(kindShownAt(middle + 3), kindText(Kind::Operator));
        QTest::keyClick(editor(), '{');
        QCoreApplication::processEvents();
        verifyLineShowsTokensInView();
        const int lastInView = charactersInView().second - 1;
        QVERIFY(lastInView > middle + 100);
        for (const int position : {middle + 3, middle + 4, middle + 50, lastInView})
            QCOMPARE(kindShownAt(position), kindText(Kind::Comment));
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        verifyLineShowsTokensInView();
        // Past the typed digits a '1' stands at every even position again.
        const int last = charactersInView().second - 1;
        QCOMPARE(kindShownAt(last), kindText(last % 2 == 0 ? Kind::Number : Kind::Operator));
    }

    // The tokenizer reads each line as the engine's scanner reads the whole
    // text: the same tokens at the same places, comments left out.
    void tokensAgreeWithEngine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("statement") << "X = 1;";
        QTest::newRow("comments side by side") << "{a}{b} X";
        QTest::newRow("no nesting") << "{ { } }";
        QTest::newRow("comment ends a name") << "X{note}=1";
        QTest::newRow("malformed numbers") << "2x 1,2,3 ,5 3..4";
        QTest::newRow("periods and hashes") << "x.y a#b .5 # }";
        QTest::newRow("tabs") << "\tX\tY = 1\t;";
        QTest::newRow("exponent signs") << "E-5 XE-1 2E+3 1e-5 1e+-5 1-5 1e-5e+2";
        QTest::newRow("functions") << "sin SIN Sin sinh sin2 sin_ ARCCOS tg Tg ln exp(abs(sqrt(arctg(cos(1)))))";
        QTest::newRow("Cyrillic") << "Ж = 1; XЖ = Жx + ё";
        QTest::newRow("comment over lines") << "a\n{ line one\nline two }\nb; { open\n\nstill }";
        QTest::newRow("unclosed comment") << "X = 1 { open to the end\nstill";
        QTest::newRow("line separator inside a line") << QStringLiteral("a\u2028b 1\u20282");
        QTest::newRow("names end at line breaks") << "X\nY\n1\n2e\n-5";
        QTest::newRow("character the code page lacks") << QStringLiteral("a\u00e9b \u00e9 \u4e2d");
    }
    void tokensAgreeWithEngine()
    {
        QFETCH(QString, text);
        QTextDocument document;
        document.setPlainText(text);
        const QString rawText = document.toRawText();
        const std::string engineText = EngineText(rawText);

        // The line tokens as the engine would report them: 1-based positions
        // of the first and the last character in the engine's text.
        struct EngineToken {
            std::int32_t first, last;
            std::uint8_t kind;
            int function;
        };
        std::vector<EngineToken> expected;
        bool inComment = false;
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
            std::vector<TWorksheetToken> tokens;
            inComment = ScanWorksheetLine(block.text(), inComment, tokens);
            for (const TWorksheetToken& token : tokens) {
                if (token.kind == Kind::Comment)
                    continue;
                const int start = block.position() + token.start;
                const auto first = static_cast<std::int32_t>(EngineText(rawText.left(start)).size() + 1);
                const auto last = static_cast<std::int32_t>(EngineText(rawText.left(start + token.length)).size());
                const std::uint8_t kind = token.kind == Kind::Number      ? LemmPars::skNumber
                                          : token.kind == Kind::Name      ? LemmPars::skIdent
                                          : token.kind == Kind::Function  ? LemmPars::skFunction
                                          : token.kind == Kind::Operator  ? LemmPars::skOperator
                                          : token.kind == Kind::Semicolon ? LemmPars::skSemicolon
                                                                          : LemmPars::skUnknown;
                expected.push_back({first, last, kind, token.function});
            }
        }

        std::size_t at = 0;
        for (LemmPars::ScanToken(engineText, true, 1); LemmPars::Token.Kind != LemmPars::skEnd;
             LemmPars::ScanToken(engineText, false, 1), ++at) {
            const LemmPars::TSynt& token = LemmPars::Token;
            QVERIFY2(at < expected.size(), qPrintable(QString::fromStdString(token.Text)));
            const bool long_ = token.Kind == LemmPars::skNumber || token.Kind == LemmPars::skIdent || token.Kind == LemmPars::skFunction;
            QCOMPARE(int(expected[at].kind), int(token.Kind));
            QCOMPARE(expected[at].first, token.StartPos);
            QCOMPARE(expected[at].last, long_ ? token.EndPos : token.StartPos);
            QCOMPARE(expected[at].function, token.Kind == LemmPars::skFunction ? static_cast<int>(token.Value) : 0);
        }
        QCOMPARE(at, expected.size());
    }

    // The comment state at a position and the token under it, in a document.
    void commentStateAndTokenAtPosition()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("a {b\nc} d"));
        const QList<std::pair<int, bool>> states = {{0, false}, {2, false}, {3, true}, {5, true}, {7, false}, {9, false}};
        for (const auto& [position, open] : states)
            QVERIFY2(CommentOpenAt(document, position) == open, qPrintable(QString::number(position)));
        QCOMPARE(TokenAt(document, 8), (TWorksheetToken{8, 1, Kind::Name, 0}));
        QCOMPARE(TokenAt(document, 5), (TWorksheetToken{5, 2, Kind::Comment, 0}));
        QCOMPARE(TokenAt(document, 2), (TWorksheetToken{2, 2, Kind::Comment, 0}));
        QCOMPARE(TokenAt(document, 1), std::nullopt);
        QCOMPARE(TokenAt(document, 4), std::nullopt); // the line break
    }

    // The highlighter's own answer, from the states it knows, agrees with
    // the one read back through the text, far below a comment's start too.
    void tokenAtFromKnownStates()
    {
        const QString text = QStringLiteral("a = 1 {\n") + QStringLiteral("b = 2\n").repeated(20000) + QStringLiteral("} c = 3");
        editor()->setPlainText(text);
        QTRY_VERIFY(highlighter->settled());
        const int end = text.size();
        const int middleLine = 8 + 6 * 10000;
        for (const int position : {0, 4, 6, 9, middleLine, middleLine + 4, end - 5, end - 1})
            QCOMPARE(highlighter->tokenAt(position), TokenAt(*editor()->document(), position));
        QCOMPARE(highlighter->tokenAt(end - 1), (TWorksheetToken{end - 1, 1, Kind::Number, 0}));
        QCOMPARE(highlighter->tokenAt(middleLine + 4), (TWorksheetToken{middleLine, 5, Kind::Comment, 0}));
    }

    // A comment brace on every line, '{' and '}' in turn: wherever the view
    // is, each line shows the comment its brace opens or closes, and a brace
    // typed at the top changes only the first line.
    void braceOnEveryLineColouredWhereScrolled()
    {
        constexpr int Pairs = 50000;
        editor()->setPlainText(QStringLiteral("X = 1; { open\nclose } Y = 2;\n").repeated(Pairs));
        QScrollBar* scrollBar = editor()->verticalScrollBar();
        for (const int value : {scrollBar->maximum(), scrollBar->maximum() / 2 + 1}) {
            scrollBar->setValue(value);
            QTRY_VERIFY(highlighter->settled());
            verifyViewShowsTokens();
            QTextBlock closing = linesInView().first;
            if (!closing.text().startsWith(u'c'))
                closing = closing.next();
            QCOMPARE(kindShownAt(closing.position()), kindText(Kind::Comment));
            QCOMPARE(kindShownAt(closing.position() + 8), kindText(Kind::Name));
        }
        scrollBar->setValue(0);
        editor()->moveCursor(QTextCursor::Start);
        QTest::keyClick(editor(), '{');
        QTRY_VERIFY(highlighter->settled());
        verifyViewShowsTokens();
        const QTextBlock second = editor()->document()->firstBlock().next();
        QCOMPARE(kindShownAt(second.position() + 8), kindText(Kind::Name));
    }

    // Lines of a hundred tokens: the view shows every token's colour at the
    // end, and after typing into the middle of a line in view.
    void linesOfAHundredTokensColouredWhereTyped()
    {
        const QString line = QStringLiteral("A1=sin(2)") + QStringLiteral("+6*7-8/9").repeated(12) + QStringLiteral(";");
        window->resize(1000, 700);
        window->Splitter2->setSizes({800, 200});
        editor()->setPlainText(Repeated(line, 1000));
        QScrollBar* scrollBar = editor()->verticalScrollBar();
        scrollBar->setValue(scrollBar->maximum());
        QTRY_VERIFY(highlighter->settled());
        verifyViewShowsTokens();
        const QTextBlock typedIn = linesInView().first.next();
        QTextCursor cursor(typedIn);
        cursor.setPosition(typedIn.position() + 20);
        editor()->setTextCursor(cursor);
        QTest::keyClicks(editor(), QStringLiteral("+cos(5)"));
        QCoreApplication::processEvents();
        verifyViewShowsTokens();
        QCOMPARE(kindShownAt(typedIn.position() + 21), kindText(Kind::Function));
    }
};

QTEST_MAIN(TestHighlighter)
#include "tst_highlighter.moc"
