#include "Dialogs.h"

#include <QInputDialog>

void TModalDialogs::message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString TModalDialogs::input(QWidget* parent, const QString& caption, const QString& prompt, const QString& text)
{
    bool accepted = false;
    const QString edited = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &accepted);
    return accepted ? edited : text;
}
