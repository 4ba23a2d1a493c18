// The modal boxes the window asks: one small interface, so that tests can
// answer them without a person and without blocking.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // A message box with one OK button.
    virtual void message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon) = 0;
    // The standard input box: the edited text after OK, `text` unchanged after Cancel.
    virtual QString input(QWidget* parent, const QString& caption, const QString& prompt, const QString& text) = 0;
};

// The real, modal boxes.
class TModalDialogs : public TDialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon) override;
    QString input(QWidget* parent, const QString& caption, const QString& prompt, const QString& text) override;
};
