// Text not saved: kept in a recovery file while the document has changes,
// and offered back at a start after a program ended without saving it.
#include "window/frmMain.h"

#include <QFileInfo>
#include <QStatusBar>

#include <algorithm>
#include <variant>

#include "window/ApplicationTitle.h"
#include "window/document/BusyLoad.h"
#include "window/recovery/RecoveryFile.h"
#include "window/recovery/RecoveryKeeper.h"
#include "window/WindowError.h"

namespace {

// An orphan's file as read, for the box to offer.
struct TOffered {
    TOrphanRecovery orphan;
    TRecoveryContent content;
};

// The text's first line that is not blank, without its surrounding blanks.
QString FirstLine(const QString& text)
{
    // Line by line as asked: a whole text's list of lines would be read to find the first.
    for (const QStringView line : QStringView(text).tokenize(u'\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed().toString();
    return {};
}

} // namespace

// A write that fails says so in the status bar until one succeeds: a box
// would stop the typing it is there to keep.
void TfMain::createRecovery()
{
    if (startup.recoveryFolder.isEmpty())
        return;
    recovery = new TRecoveryKeeper(startup.recoveryFolder, *mEditor->document(), this);
    connect(recovery, &TRecoveryKeeper::failed, this, [this](const QString& reason) {
        statusBar()->showMessage(QStringLiteral("Несохранённый текст не записан для восстановления: %1").arg(reason));
    });
    connect(recovery, &TRecoveryKeeper::written, statusBar(), &QStatusBar::clearMessage);
}

// The recovery files that no running program holds: one that cannot be read
// is named in a box and left as it is; the others are offered in one box,
// the most recent first.
void TfMain::offerRecovery()
{
    if (!recovery)
        return;
    std::vector<TOffered> offered;
    QStringList unread;
    for (TOrphanRecovery& orphan : recovery->orphans()) {
        auto read = ReadRecoveryFile(orphan.path());
        if (const QString* failure = std::get_if<QString>(&read))
            unread << QStringLiteral("Файл восстановления «%1» не прочитан и оставлен как есть: %2.").arg(orphan.path(), *failure);
        else
            offered.push_back({std::move(orphan), std::get<TRecoveryContent>(std::move(read))});
    }
    if (!unread.isEmpty())
        dialogs->message(this, unread.join(u'\n'), ApplicationTitle(), QMessageBox::Warning);
    if (offered.empty())
        return;
    std::stable_sort(offered.begin(), offered.end(),
                     [](const TOffered& a, const TOffered& b) { return a.content.time > b.content.time; });
    QList<TRecoverableText> texts;
    for (const TOffered& text : offered) {
        const QString& path = text.content.documentPath;
        texts.append({path.isEmpty() ? UntitledName() : QFileInfo(path).fileName(), path, text.content.time,
                      FirstLine(text.content.text)});
    }
    const TRecoveryChoice choice = dialogs->offerRecovery(this, texts);
    if (choice.action == TRecoveryAction::Discard) {
        for (TOffered& text : offered)
            text.orphan.discard();
    } else if (choice.action == TRecoveryAction::Recover && choice.chosen >= 0 &&
               choice.chosen < int(offered.size()) && maySave()) {
        // As a file opens, under the busy pointer; what is typed meanwhile is
        // dropped once the file is the window's own, not before.
        TBusyLoad busy;
        TOffered& chosen = offered[choice.chosen];
        recoverText(chosen.content.documentPath, chosen.content.text);
        if (const QString failure = recovery->adopt(chosen.orphan); !failure.isEmpty())
            FailCommand(QStringLiteral("Текст восстановлен, но его файл восстановления не перенесён: %1").arg(failure));
        busy.dropInputMeanwhile();
    }
}
