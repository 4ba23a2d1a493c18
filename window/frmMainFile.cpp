// The document: its name and modified flag, the caption, the File commands
// and the close query.
#include "frmMain.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSessionManager>

#include "ApplicationTitle.h"
#include "ProjectFile.h"

namespace {

const QString UntitledName = QStringLiteral("Безымянный.mv");
const QString ProjectFilter = QStringLiteral("Проекты Mirvalto (*.mv)");
const QString ProjectSuffix = QStringLiteral("mv");
const QString Version = QStringLiteral("1.0.0");

} // namespace

void TfMain::createDocument()
{
    SaveDialog = {ProjectFilter, ProjectSuffix, {}};
    OpenDialog = {ProjectFilter, ProjectSuffix, {}};
    connect(mEditor, &QPlainTextEdit::textChanged, this, [this] { mEditorChange(mEditor); });
    connect(mEditor->document(), &QTextDocument::modificationChanged, this, &TfMain::keepModifiedFlagSticky);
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

void TfMain::setModified(bool modified)
{
    settingModified = true;
    mEditor->document()->setModified(modified);
    settingModified = false;
}

// An undo back to the saved text clears the document's flag; a change the
// user made must still count as one.
void TfMain::keepModifiedFlagSticky(bool modified)
{
    if (!modified && !settingModified)
        setModified(true);
}

void TfMain::makeUntitled()
{
    mEditor->clear();
    setModified(false);
    nameUntitled();
}

void TfMain::nameUntitled()
{
    FFileName = UntitledName;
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
    UpdateCaption();
}

TAnswer TfMain::askToSave()
{
    return dialogs->ask(this, QStringLiteral("Данные в файле %1 были изменены. Сохранить их?").arg(FFileName),
                        QStringLiteral("Вопрос?"));
}

std::optional<QString> TfMain::runSaveDialog()
{
    const std::optional<QString> chosen = dialogs->saveFile(this, SaveDialog);
    if (chosen)
        SaveDialog.lastFile = *chosen;
    return chosen;
}

std::optional<QString> TfMain::runOpenDialog()
{
    const std::optional<QString> chosen = dialogs->openFile(this, OpenDialog);
    if (chosen)
        OpenDialog.lastFile = *chosen;
    return chosen;
}

void TfMain::saveTo(const QString& path)
{
    SaveProjectText(path, *mEditor->document());
}

void TfMain::loadFrom(const QString& path)
{
    const QString text = LoadProjectText(path);
    mEditor->setPlainText(text);
    setModified(false);
}

// New: the prompt when modified, then an empty untitled document
void TfMain::mnuNewClick(QObject*)
{
    if (!isModified()) {
        makeUntitled();
    } else {
        switch (askToSave()) {
        case TAnswer::Yes:
            if (const auto chosen = runSaveDialog()) {
                saveTo(*chosen);
                makeUntitled();
            }
            break;
        case TAnswer::No:
            makeUntitled();
            break;
        case TAnswer::Cancel:
            break;
        }
    }
    UpdateCaption();
}

// Open: the prompt when modified, then the open dialog. A save dialog
// cancelled in answer to the prompt stops Open, so that the text the user
// asked to keep is not replaced.
void TfMain::mnuOpenClick(QObject*)
{
    bool mayOpen = !isModified();
    if (!mayOpen) {
        switch (askToSave()) {
        case TAnswer::Yes:
            if (const auto chosen = runSaveDialog()) {
                saveTo(*chosen);
                setModified(false);
                mayOpen = true;
            }
            break;
        case TAnswer::No:
            mayOpen = true;
            break;
        case TAnswer::Cancel:
            break;
        }
    }
    if (mayOpen) {
        if (const auto chosen = runOpenDialog()) {
            loadFrom(*chosen);
            FFileName = *chosen;
        }
    }
    UpdateCaption();
}

// Save: to the document's file, or through the dialog when untitled
void TfMain::mnuSaveClick(QObject*)
{
    if (FFileName != UntitledName) {
        saveTo(FFileName);
        setModified(false);
    } else if (const auto chosen = runSaveDialog()) {
        saveTo(*chosen);
        setModified(false);
        FFileName = *chosen;
    }
    UpdateCaption();
}

void TfMain::mnuSaveAsClick(QObject*)
{
    const auto chosen = runSaveDialog();
    if (!chosen)
        return;
    saveTo(*chosen);
    setModified(false);
    FFileName = *chosen;
    UpdateCaption();
}

// The close query: true when the document is unchanged, saved, or given up
void TfMain::FormCloseQuery(QObject*, bool& CanClose)
{
    CanClose = false;
    if (!isModified()) {
        CanClose = true;
        return;
    }
    switch (askToSave()) {
    case TAnswer::Yes:
        if (const auto chosen = runSaveDialog()) {
            saveTo(*chosen);
            setModified(false);
            CanClose = true;
        }
        break;
    case TAnswer::No:
        CanClose = true;
        break;
    case TAnswer::Cancel:
        break;
    }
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
    event->accept();
}
