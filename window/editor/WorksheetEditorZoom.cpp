// Zoom: Ctrl+wheel, Ctrl++, Ctrl+- and Ctrl+0 scale the editor's font, and
// its followers' (the table's and the log's) with it, in steps of one point
// of the editor's.
#include "window/editor/WorksheetEditor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int EditorPointSize = 10; // unzoomed
constexpr int SmallestZoom = 4 - EditorPointSize;
constexpr int LargestZoom = 48 - EditorPointSize;
constexpr int WheelStep = 120; // the wheel's angle for one notch, in eighths of a degree

// `widget`'s own font scaled as the editor's is, or inherited again unzoomed.
void ScaleFont(QWidget& widget, int zoom)
{
    if (zoom == 0) {
        widget.setFont(QFont());
        return;
    }
    QFont font = QApplication::font(&widget);
    const double scale = double(EditorPointSize + zoom) / EditorPointSize;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(std::max(1, int(font.pixelSize() * scale + 0.5)));
    widget.setFont(font);
}

} // namespace

// The keys work anywhere in the editor's window.
void TWorksheetEditor::createZoomKeys()
{
    const auto addZoomKey = [this](const QKeySequence& keys, int change) {
        auto* shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, change] { setZoom(change == 0 ? 0 : zoom + change); });
    };
    addZoomKey(QKeySequence::ZoomIn, 1);
    addZoomKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1); // Ctrl++ without Shift
    addZoomKey(QKeySequence::ZoomOut, -1);
    addZoomKey(QKeySequence(Qt::CTRL | Qt::Key_0), 0);
}

void TWorksheetEditor::setZoom(int steps)
{
    zoom = std::clamp(steps, SmallestZoom, LargestZoom);
    QFont editorFont = font();
    editorFont.setPointSize(EditorPointSize + zoom);
    setFont(editorFont);
    for (QAbstractScrollArea* follower : zoomFollowers)
        if (follower)
            ScaleFont(*follower, zoom);
}

void TWorksheetEditor::addZoomFollower(QAbstractScrollArea* follower)
{
    zoomFollowers.emplace_back(follower);
    follower->viewport()->installEventFilter(this);
}

// A notch of the wheel with Ctrl is one step; a touchpad's small turns add up.
bool TWorksheetEditor::zoomByWheel(const QWheelEvent& wheel)
{
    if (!(wheel.modifiers() & Qt::ControlModifier))
        return false;
    wheelTurn += wheel.angleDelta().y();
    const int steps = wheelTurn / WheelStep;
    if (steps != 0) {
        wheelTurn -= steps * WheelStep;
        setZoom(zoom + steps);
    }
    return true;
}
