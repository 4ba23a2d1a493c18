// What the worksheet editor draws in front of its text: a widget that covers
// the editor's viewport, lets every mouse event through to it, paints only
// what it draws, and follows the viewport's place and size.
#pragma once

#include <QWidget>

class QPlainTextEdit;

class TViewportOverlay : public QWidget {
    Q_OBJECT
public:
    // Covers `editor`'s viewport, in front of its text; a child of `editor`.
    explicit TViewportOverlay(QPlainTextEdit* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPlainTextEdit* const editor;
    QWidget* const viewport; // the editor's
};
