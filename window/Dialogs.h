// The modal boxes the window asks, and the one document it hands to the
// desktop: one small interface, so that tests can answer them without a
// person and without blocking.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMessageBox>
#include <QString>

#include <optional>

class QWidget;

// A file dialog's fixed set-up, the file last chosen in it, and the folder
// it starts in while none has been.
struct TFileDialog {
    QString filter;
    QString defaultSuffix;
    QString lastFile;
    QString startFolder;
};

// The answers to a Yes / No / Cancel question.
enum class TAnswer { Yes, No, Cancel };

// A text not saved that a recovery file holds, as the recovery box lists it.
struct TRecoverableText {
    QString name;   // the document's file name, or the untitled name
    QString path;   // its whole path; empty while untitled
    QDateTime time; // when it was last kept
    QString beginning; // its first line that is not blank, so that two untitled ones differ
};

// What the recovery box decided: recover the text `chosen`, keeping the
// others for later; discard them all; or keep them all for later.
enum class TRecoveryAction { Recover, Discard, Keep };
struct TRecoveryChoice {
    TRecoveryAction action = TRecoveryAction::Keep;
    int chosen = 0;
};

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // A message box with one OK button.
    virtual void message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon) = 0;
    // The standard input box: the edited text after OK, `text` unchanged after Cancel.
    virtual QString input(QWidget* parent, const QString& caption, const QString& prompt, const QString& text) = 0;
    // A question with Yes (the default), No and Cancel; closing the box is Cancel.
    virtual TAnswer ask(QWidget* parent, const QString& text, const QString& caption) = 0;
    // The file chosen in an open or a save dialog that starts at `dialog`'s last
    // file, or else in its start folder, or nothing when it is cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const TFileDialog& dialog) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const TFileDialog& dialog) = 0;
    // Opens a document with the program the desktop associates with it.
    virtual void openDocument(const QString& path) = 0;
    // The box that offers `texts` back at start; closing it keeps them.
    virtual TRecoveryChoice offerRecovery(QWidget* parent, const QList<TRecoverableText>& texts) = 0;
};

// The real, modal boxes.
class TModalDialogs : public TDialogs {
public:
    void message(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon) override;
    QString input(QWidget* parent, const QString& caption, const QString& prompt, const QString& text) override;
    TAnswer ask(QWidget* parent, const QString& text, const QString& caption) override;
    std::optional<QString> openFile(QWidget* parent, const TFileDialog& dialog) override;
    std::optional<QString> saveFile(QWidget* parent, const TFileDialog& dialog) override;
    void openDocument(const QString& path) override;
    TRecoveryChoice offerRecovery(QWidget* parent, const QList<TRecoverableText>& texts) override;
};
