#include "window/editor/ViewportOverlay.h"

#include <QEvent>
#include <QPlainTextEdit>

// Beside the viewport rather than inside it: scrolling moves the viewport's
// children with its pixels.
TViewportOverlay::TViewportOverlay(QPlainTextEdit* editor)
    : QWidget(editor), editor(editor), viewport(editor->viewport())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(viewport->geometry());
    raise();
    viewport->installEventFilter(this);
}

// The viewport's last events come while the editor is being destroyed, when
// it is no editor any more: only the viewport is asked.
bool TViewportOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        setGeometry(viewport->geometry());
    return QWidget::eventFilter(watched, event);
}
