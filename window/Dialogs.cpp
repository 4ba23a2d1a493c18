/*
 * Runs the questions as modal boxes that block until answered, and hands back plain values instead
 * of dialog objects. Opening and saving share one routine and differ in the accept mode alone. No
 * state is kept between calls, so remembering the last chosen file is up to the caller.
 */
#include "window/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <QInputDialog>

#include "window/recovery/RecoveryBox.h"

namespace {

// The file chosen in a dialog set up as `dialog`, one whose name may be new
// (save) or must exist (open).
std::optional<QString> ChooseFile(QWidget* parent, const TFileDialog& dialog, QFileDialog::AcceptMode mode)
{
    QFileDialog chooser(parent);
    chooser.setAcceptMode(mode);
    chooser.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    chooser.setNameFilter(dialog.filter);
    chooser.setDefaultSuffix(dialog.defaultSuffix);
    // An existing file is replaced without a question.
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    // A last file takes precedence: the start folder is then not looked at.
    if (!dialog.lastFile.isEmpty())
        chooser.selectFile(dialog.lastFile);
    else if (!dialog.startFolder.isEmpty())
        chooser.setDirectory(dialog.startFolder);
    // The list is tested as well, because constFirst() on an empty list is undefined behaviour.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return chooser.selectedFiles().constFirst();
}

} // namespace

void TModalDialogs::message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString TModalDialogs::input(QWidget* parent, const QString& caption, const QString& prompt, const QString& text)
{
    bool accepted = false;
    const QString edited = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &accepted);
    // On Cancel getText() returns an empty string, just as OK does with an emptied field, so the
    // flag has to tell the two apart.
    return accepted ? edited : text;
}

TAnswer TModalDialogs::ask(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    // Whatever is neither Yes nor No counts as Cancel, so an unexpected result is not taken for an
    // answer.
    default:
        return TAnswer::Cancel;
    }
}

std::optional<QString> TModalDialogs::openFile(QWidget* parent, const TFileDialog& dialog)
{
    return ChooseFile(parent, dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> TModalDialogs::saveFile(QWidget* parent, const TFileDialog& dialog)
{
    return ChooseFile(parent, dialog, QFileDialog::AcceptSave);
}

void TModalDialogs::openDocument(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

TRecoveryChoice TModalDialogs::offerRecovery(QWidget* parent, const QList<TRecoverableText>& texts)
{
    TRecoveryBox box(texts, parent);
    // The result of exec() is ignored: the decision is read from the box itself, which is still
    // alive here.
    box.exec();
    return box.choice();
}
