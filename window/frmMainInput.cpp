// Keyboard, mouse and drops beyond the menus: F10 opens the first menu, an
// Alt key that no access key takes opens the menu whose Cyrillic access key
// lies on its key or else types nothing, a double-click selects a number
// whole, and a file dropped on the window opens as Open opens one.
#include "frmMain.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>

#include "LatinAccessKeys.h"

namespace {

// True when a drop carries local files or folders, which are never text to insert.
bool CarriesLocalFiles(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// The one file a drop carries, or nothing (several files, a folder).
std::optional<QString> DroppedFile(const QMimeData* data)
{
    if (data->urls().size() != 1)
        return std::nullopt;
    const QString path = data->urls().first().toLocalFile();
    return QFileInfo(path).isFile() ? std::optional(path) : std::nullopt;
}

// A key with Alt that no shortcut took: on a Latin layout the Cyrillic access
// keys never match it, so the menu is looked for by the key's place, and the
// editor would type the letter. AltGr, which types characters of its own, is
// no Alt here.
bool IsUnclaimedAltKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier))
        && !key.text().isEmpty();
}

} // namespace

void TfMain::createInput()
{
    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(openMenu, &QShortcut::activated, this, [this] { MainMenu->setActiveAction(mnuFile->menuAction()); });
    latinAccessKeys = new TLatinAccessKeys(MainMenu);
    mEditor->installEventFilter(this);
    mEditor->viewport()->installEventFilter(this);
    // Drops on the table, the log or the menu bar reach the window.
    setAcceptDrops(true);
}

bool TfMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mEditor && event->type() == QEvent::KeyPress && IsUnclaimedAltKey(*static_cast<QKeyEvent*>(event))) {
        latinAccessKeys->openMenu(*static_cast<QKeyEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::Wheel && zoomByWheel(*static_cast<QWheelEvent*>(event)))
        return true;
    if (watched == mEditor->viewport()) {
        switch (event->type()) {
        case QEvent::ToolTip:
            showEditorTooltip(*static_cast<QHelpEvent*>(event));
            return true;
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && selectNumberAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // Text dragged in the editor is the editor's to move.
            return takeDrop(static_cast<QDropEvent*>(event));
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A double-click on a number selects it whole, as the engine reads it
// ("1.5", "2,5", "1E-3"), where the editor's words would end at its
// separator or its exponent's sign; false off a number.
bool TfMain::selectNumberAt(const QPoint& point)
{
    QTextCursor cursor = mEditor->cursorForPosition(point);
    const int character = point.x() < mEditor->cursorRect(cursor).left() ? cursor.position() - 1 : cursor.position();
    const std::optional<TWorksheetToken> token = character >= 0 ? tokenAt(character) : std::nullopt;
    if (!token || token->kind != TWorksheetTokenKind::Number)
        return false;
    cursor.setPosition(token->start);
    cursor.setPosition(token->start + token->length, QTextCursor::KeepAnchor);
    mEditor->setTextCursor(cursor);
    return true;
}

// An Alt key that the table, the log or the menu bar left to the window.
void TfMain::keyPressEvent(QKeyEvent* event)
{
    if (IsUnclaimedAltKey(*event) && latinAccessKeys->openMenu(*event))
        return;
    QMainWindow::keyPressEvent(event);
}

void TfMain::dragEnterEvent(QDragEnterEvent* event)
{
    takeDrop(event);
}

void TfMain::dropEvent(QDropEvent* event)
{
    takeDrop(event);
}

// Takes a drag or drop of local files: one file is accepted, and the drop
// opens it once the drag has ended, so that the prompt never holds up the
// program it came from; several files or a folder are refused. False for
// anything else, such as text, which is the editor's.
bool TfMain::takeDrop(QDropEvent* event)
{
    if (!CarriesLocalFiles(event->mimeData()))
        return false;
    const std::optional<QString> file = DroppedFile(event->mimeData());
    if (!file) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        QMetaObject::invokeMethod(this, [this, path = *file] {
            guarded([&] { openChosenFile([&] { return std::optional(path); }); });
        }, Qt::QueuedConnection);
    return true;
}
