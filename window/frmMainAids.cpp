// Aids beyond the commands: a log line leads to the characters it names, the
// editor marks every error of a failed translation, and the table's cells and
// the log's lines copy as text.
#include "frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <map>

#include "EditorText.h"

namespace {

// Wavy underlines in a red that reads on light and on dark bases alike.
QColor ErrorColour(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128 ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xC0, 0x00, 0x00);
}

} // namespace

void TfMain::createAids()
{
    mEditor->setAccessibleName(QStringLiteral("Рабочий лист"));
    sgResults->setAccessibleName(QStringLiteral("Таблица переменных"));
    listErrors->setAccessibleName(QStringLiteral("Журнал сообщений"));
    MainMenu->setAccessibleName(QStringLiteral("Главное меню"));

    listErrors->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Enter activates a line; a double-click does too, whatever the style says about clicks.
    const auto goToItem = [this](QListWidgetItem* item) { goToLogLine(listErrors->row(item)); };
    connect(listErrors, &QListWidget::itemActivated, this, goToItem);
    connect(listErrors, &QListWidget::itemDoubleClicked, this, goToItem);
    connect(mEditor, &QPlainTextEdit::textChanged, this, &TfMain::clearErrorMarks);
    mEditor->viewport()->installEventFilter(this);

    auto* copyCells = new QShortcut(QKeySequence::Copy, sgResults, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyCells, &QShortcut::activated, this, &TfMain::copyTableCells);
    auto* copyLines = new QShortcut(QKeySequence::Copy, listErrors, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyLines, &QShortcut::activated, this, &TfMain::copyLogLines);
}

// The log's lines and the characters each names; the marks follow them.
void TfMain::showLogLines(std::vector<LemmPars::TSpan> spans)
{
    logSpans = std::move(spans);
    markErrors();
}

// The caret just after the one character a line names, or its characters selected.
void TfMain::goToLogLine(int row)
{
    if (row < 0 || row >= static_cast<int>(logSpans.size()) || logSpans[row].First <= 0)
        return;
    const LemmPars::TSpan span = logSpans[row];
    const QString rawText = mEditor->document()->toRawText();
    QTextCursor cursor = mEditor->textCursor();
    if (span.First == span.Last) {
        cursor.setPosition(CursorPositionOf(rawText, span.Last));
    } else {
        cursor.setPosition(CursorPositionOf(rawText, span.First - 1));
        cursor.setPosition(CursorPositionOf(rawText, span.Last), QTextCursor::KeepAnchor);
    }
    mEditor->setTextCursor(cursor);
    mEditor->setFocus();
}

void TfMain::markErrors()
{
    errorMarks.clear();
    const QString rawText = mEditor->document()->toRawText();
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat wavy;
    wavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wavy.setUnderlineColor(ErrorColour(mEditor->palette()));
    for (std::size_t row = 0; row < logSpans.size(); ++row) {
        const LemmPars::TSpan span = logSpans[row];
        if (span.First <= 0)
            continue;
        const int start = CursorPositionOf(rawText, span.First - 1);
        const int end = CursorPositionOf(rawText, span.Last);
        if (start >= end)
            continue; // past the end of the text: nothing to underline
        QTextCursor cursor(mEditor->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        marks.append({cursor, wavy});
        errorMarks.push_back({start, end, listErrors->item(static_cast<int>(row))->text()});
    }
    mEditor->setExtraSelections(marks);
}

void TfMain::clearErrorMarks()
{
    if (errorMarks.empty())
        return;
    errorMarks.clear();
    mEditor->setExtraSelections({});
}

// A tooltip over a marked character shows its message.
bool TfMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mEditor->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int position = mEditor->cursorForPosition(help->pos()).position();
        QStringList messages;
        for (const ErrorMark& mark : errorMarks)
            if (position >= mark.start && position < mark.end)
                messages.append(mark.message);
        if (messages.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), messages.join(u'\n'), mEditor->viewport());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The selected cells as lines of tab-separated text, in table order.
void TfMain::copyTableCells()
{
    std::map<int, std::map<int, QString>> rows;
    for (const QModelIndex& index : sgResults->selectionModel()->selectedIndexes())
        rows[index.row()][index.column()] = index.data().toString();
    QString text;
    for (const auto& [row, cells] : rows) {
        QStringList line;
        for (const auto& [column, cell] : cells)
            line.append(cell);
        text += line.join(u'\t') + u'\n';
    }
    QApplication::clipboard()->setText(text);
}

void TfMain::copyLogLines()
{
    QList<QListWidgetItem*> selected = listErrors->selectedItems();
    std::sort(selected.begin(), selected.end(),
              [this](QListWidgetItem* a, QListWidgetItem* b) { return listErrors->row(a) < listErrors->row(b); });
    QString text;
    for (const QListWidgetItem* item : selected)
        text += item->text() + u'\n';
    QApplication::clipboard()->setText(text);
}
