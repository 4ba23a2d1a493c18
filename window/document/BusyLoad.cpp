/*
 * Shows the busy cursor for the object's lifetime and, on request, runs the waiting events through
 * an application-wide filter that swallows keys, mouse, wheel and touch. The override cursor is a
 * stack, so the constructor's push needs the destructor's pop.
 */
#include "window/document/BusyLoad.h"

#include <QEvent>
#include <QCursor>
#include <QGuiApplication>

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

TBusyLoad::TBusyLoad()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

TBusyLoad::~TBusyLoad()
{
    QGuiApplication::restoreOverrideCursor();
}

// The filter must be in place before processEvents, or the queued keys would reach their widgets.
// Paints, timers and other events still go through, so slots may run in here.
void TBusyLoad::dropInputMeanwhile()
{
    qApp->installEventFilter(this);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
}

bool TBusyLoad::eventFilter(QObject*, QEvent* event)
{
    return IsUserInput(event->type());
}
