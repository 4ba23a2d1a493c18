// The document: its name and modified flag, the caption, the File commands
// and the close query.
#include "window/frmMain.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QStatusBar>

#include "window/ApplicationTitle.h"
#include "window/document/BusyLoad.h"
#include "window/document/ProjectFile.h"
#include "window/document/RecentFiles.h"
#include "window/document/RecentFilesMenu.h"
#include "window/editor/WorksheetEditor.h"
#include "window/recovery/RecoveryKeeper.h"
#include "window/run/Runner.h"

namespace {

const QString ProjectFilter = QStringLiteral("Проекты Mirvalto (*.mv)");
const QString ProjectSuffix = QStringLiteral("mv");
const QString Version = QStringLiteral(MIRVALTO_VERSION);

} // namespace

void TfMain::createDocument()
{
    SaveDialog = {ProjectFilter, ProjectSuffix, {}, {}};
    OpenDialog = {ProjectFilter, ProjectSuffix, {}, {}};
    // A keystroke shows the caption's mark and how fresh the table is, once
    // the editor and the runner have taken it in.
    connect(mEditor, &QPlainTextEdit::textChanged, this, [this] {
        mEditorChange(mEditor);
        showResultsFreshness();
    });
    connect(mEditor->document(), &QTextDocument::modificationChanged, this, &TfMain::keepModifiedFlagSticky);
    connect(mnuRecent, &TRecentFilesMenu::fileChosen, this, &TfMain::openRecentFile);
    // A log-out or shut-down asks the close query too; its answer decides.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        bool CanClose = !isModified();
        if (!CanClose && session.allowsInteraction()) {
            guarded([&] { FormCloseQuery(this, CanClose); });
            session.release();
        }
        if (!CanClose)
            session.cancel();
    });
}

bool TfMain::isModified() const
{
    return mEditor->document()->isModified();
}

// A document with no changes left to save needs no recovery file, nor the
// word that one could not be written. (The editor clears its flag silently
// when it clears its text, so the flag's signal cannot tell.)
void TfMain::setModified(bool modified)
{
    const QScopedValueRollback edit(programEditing, true);
    mEditor->document()->setModified(modified);
    if (!modified && recovery) {
        recovery->discard();
        statusBar()->clearMessage();
    }
}

// An undo back to the saved text clears the document's flag; a change the
// user made must still count as one.
void TfMain::keepModifiedFlagSticky(bool modified)
{
    if (!modified && !programEditing)
        setModified(true);
}

QString TfMain::UntitledName()
{
    return QStringLiteral("Безымянный.mv");
}

// The one place that names the document: its name, a clear flag, the
// caption, and the name its recovery file gives.
void TfMain::setDocument(const QString& name)
{
    FFileName = name;
    if (recovery)
        recovery->setDocumentPath(name == UntitledName() ? QString() : QFileInfo(name).absoluteFilePath());
    setModified(false);
    UpdateCaption();
}

// A recovered text becomes the document under the name it had, with its
// changes still to save.
void TfMain::recoverText(const QString& documentPath, const QString& text)
{
    replaceText(text);
    setDocument(documentPath.isEmpty() ? UntitledName() : documentPath);
    setModified(true);
    UpdateCaption();
}

// The editor's whole text replaced by the program, which is no edit: the
// caption and the flag change only with the document that follows. The marks
// go first: their underlines hold cursors into the document, which must not
// be rebuilt while the document clears itself.
void TfMain::replaceText(const QString& text)
{
    const QScopedValueRollback edit(programEditing, true);
    runner->forget();
    mEditor->clearErrorMarks();
    mEditor->replaceWholeText(text);
}

void TfMain::makeUntitled()
{
    replaceText({});
    setDocument(UntitledName());
}

// caption "Mirvalto 1.0.0 - [name*]", title "[file name*] - Mirvalto 1.0.0"
void TfMain::UpdateCaption()
{
    const QString mark = isModified() ? QStringLiteral("*") : QString();
    setWindowTitle(QStringLiteral("Mirvalto %1 - [%2%3]").arg(Version, FFileName, mark));
    const QString title = QStringLiteral("[%1%2] - Mirvalto %3").arg(FFileName.section(u'/', -1), mark, Version);
    SetApplicationTitle(title);
    setWindowIconText(title);
}

void TfMain::mEditorChange(QObject*)
{
    if (!programEditing)
        UpdateCaption();
}

// The unsaved-changes gate of every command that replaces or closes the
// document: true when it may go on. Yes saves through the dialog, which keeps
// the document's name; a cancelled dialog stops the command, so that the text
// the user asked to keep is not lost.
bool TfMain::maySave()
{
    if (!isModified())
        return true;
    const TAnswer answer = dialogs->ask(this,
                                        QStringLiteral("Данные в файле %1 были изменены. Сохранить их?").arg(FFileName),
                                        QStringLiteral("Вопрос?"));
    switch (answer) {
    case TAnswer::Yes:
        if (const auto chosen = runSaveDialog()) {
            saveTo(*chosen);
            setModified(false);
            return true;
        }
        return false;
    case TAnswer::No:
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}

std::optional<QString> TfMain::runSaveDialog()
{
    SaveDialog.startFolder = recentFileList->lastFolder();
    const std::optional<QString> chosen = dialogs->saveFile(this, SaveDialog);
    if (chosen)
        SaveDialog.lastFile = *chosen;
    return chosen;
}

std::optional<QString> TfMain::runOpenDialog()
{
    OpenDialog.startFolder = recentFileList->lastFolder();
    const std::optional<QString> chosen = dialogs->openFile(this, OpenDialog);
    if (chosen)
        OpenDialog.lastFile = *chosen;
    return chosen;
}

void TfMain::saveTo(const QString& path)
{
    SaveProjectText(path, *mEditor->document());
    recentFileList->add(path);
}

// The project file at `path` becomes the document, named as given.
void TfMain::loadDocument(const QString& path)
{
    TBusyLoad busy;
    replaceText(LoadProjectText(path));
    setDocument(path);
    recentFileList->add(path);
    busy.dropInputMeanwhile();
}

void TfMain::mnuNewClick(QObject*)
{
    if (maySave())
        makeUntitled();
    UpdateCaption();
}

// Open, and a file dropped on the window: the gate, then the file `choose` gives.
void TfMain::openChosenFile(const std::function<std::optional<QString>()>& choose)
{
    if (maySave())
        if (const auto chosen = choose())
            loadDocument(*chosen);
    UpdateCaption();
}

void TfMain::mnuOpenClick(QObject*)
{
    openChosenFile([this] { return runOpenDialog(); });
}

// A recent file opens as Open opens one; one gone since is taken off the
// list, and the document stays.
void TfMain::openRecentFile(const QString& path)
{
    guarded([&] {
        if (!QFileInfo::exists(path)) {
            recentFileList->remove(path);
            dialogs->message(this,
                             QStringLiteral("Файл «%1» не найден; он удалён из списка последних файлов.").arg(path),
                             ApplicationTitle(), QMessageBox::Warning);
            return;
        }
        openChosenFile([&] { return std::optional(path); });
    });
}

// Save: to the document's file, or through the dialog when untitled
void TfMain::mnuSaveClick(QObject*)
{
    const std::optional<QString> target = FFileName != UntitledName() ? FFileName : runSaveDialog();
    if (target) {
        saveTo(*target);
        setDocument(*target);
    }
    UpdateCaption();
}

void TfMain::mnuSaveAsClick(QObject*)
{
    if (const auto chosen = runSaveDialog()) {
        saveTo(*chosen);
        setDocument(*chosen);
    }
}

// The close query: true when the document is unchanged, saved, or given up
void TfMain::FormCloseQuery(QObject*, bool& CanClose)
{
    CanClose = false; // and so it stays when the save fails
    CanClose = maySave();
}

void TfMain::closeEvent(QCloseEvent* event)
{
    bool CanClose = false;
    guarded([&] { FormCloseQuery(this, CanClose); });
    if (!CanClose) {
        event->ignore();
        return;
    }
    FormClose(this);
    if (recovery)
        recovery->discard();
    event->accept();
}
