// Dialogs that answer every box at once, for benchmarks whose worksheets show none.
#pragma once

#include "window/Dialogs.h"

// Each override returns without showing anything, so no benchmark waits for a user. A derived
// class replaces just the answers it needs, as TOpeningDialogs does with ask and openFile.
class SilentDialogs : public TDialogs {
public:
    void message(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
    // Hands back the text passed in, as if accepted unedited.
    QString input(QWidget*, const QString&, const QString&, const QString& text) override { return text; }
    TAnswer ask(QWidget*, const QString&, const QString&) override { return TAnswer::Cancel; }
    std::optional<QString> openFile(QWidget*, const TFileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(QWidget*, const TFileDialog&) override { return std::nullopt; }
    void openDocument(const QString&) override {}
    TRecoveryChoice offerRecovery(QWidget*, const QList<TRecoverableText>&) override { return {}; }
};
