// Error marks on blanks that hang at a soft wrap. The editor lays out the
// blanks that end a wrapped line past the line's end, often past the edge
// of its viewport, and their underlines with them: a tab the engine reports
// there would show nothing. Over each such marked blank in view a band is
// drawn at the right edge of its line, in the colour of its underline.
#pragma once

#include "window/editor/ViewportOverlay.h"

class TWrapMarks : public TViewportOverlay {
    Q_OBJECT
public:
    // Covers `editor`'s viewport, in front of its text, and follows its
    // place and size; a child of `editor`. The underlines are the editor's
    // extra selections.
    using TViewportOverlay::TViewportOverlay;

protected:
    void paintEvent(QPaintEvent* event) override;
};
