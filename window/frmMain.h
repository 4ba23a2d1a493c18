// The workbench window: the worksheet editor, the results table and the
// message log under four menus, over a status bar.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "window/Dialogs.h"
#include "window/editor/WorksheetEditor.h"
#include "window/results/LogLines.h"
#include "window/results/LogView.h"
#include "window/results/ResultsView.h"

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class TFindBar;
class TIniFile;
class TLatinAccessKeys;
class TLogModel;
class TRecentFiles;
class TRecentFilesMenu;
class TRecoveryKeeper;
class TResultsModel;
class TRunner;
struct TRunOutcome;

// What the program starts with: its command line, its settings file and the
// folders to look for the readme in, in order.
struct TStartup {
    QStringList arguments;
    QString settingsFile;
    QStringList readmeFolders;
    QString recoveryFolder = {}; // where text not saved is kept; empty: nowhere
};

class TfMain : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` answers the window's modal boxes; the real ones by default.
    explicit TfMain(std::unique_ptr<TDialogs> dialogs = std::make_unique<TModalDialogs>(), TStartup startup = {});
    ~TfMain() override;

    // The form's components, under the form's names.
    TLogView* listErrors;
    QSplitter* Splitter1;
    TWorksheetEditor* mEditor;
    QSplitter* Splitter2;
    TResultsView* sgResults;
    QMenuBar* MainMenu;
    TFileDialog SaveDialog;
    TFileDialog OpenDialog;
    QMenu* mnuFile;
    QAction* mnuNew;
    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* mnuSaveAs;
    TRecentFilesMenu* mnuRecent; // the files last opened or saved
    QAction* Sep1;
    QAction* mnuExit;
    QMenu* mnuEdit;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* SepClipboard;
    QAction* mnuCut;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* mnuSelectAll;
    QAction* SepFind;
    QAction* mnuFind;
    QAction* mnuReplace;
    QAction* mnuFindNext;
    QAction* mnuFindPrevious;
    QMenu* mnuProject;
    QAction* mnuStart;
    QAction* mnuLiveResults; // checked: the worksheet runs whenever typing pauses
    QAction* mnuLineValues;  // checked: each line shows the values its assignments stored
    QAction* Sep3;
    QAction* mnuClearTable;
    QAction* mnuClearLog;
    QAction* N1;
    QAction* mnuGoTo;
    QMenu* mnuHelp;
    QAction* mnuReadme;
    QAction* Sep2;
    QAction* mnuAbout;
    TFindBar* findBar; // under the editor, while finding or replacing

    // Every mark of the log's lines, by start; the editor underlines those in view.
    const std::vector<TErrorMark>& errorMarks() const;

    // The results table's and the message log's contents.
    TResultsModel* results() const { return resultsModel; }
    TLogModel* log() const { return logModel; }
    // The files last opened or saved, most recent first.
    TRecentFiles& recentFiles() const { return *recentFileList; }
    // Whether a run is in progress on the engine's thread, or its outcome is yet to be shown.
    bool running() const;
    // The editor's font size in points beyond its own; the table's and the log's follow.
    int zoomSteps() const;

public slots:
    // File menu and the document.
    void mnuNewClick(QObject* sender);
    void mnuOpenClick(QObject* sender);
    void mnuSaveClick(QObject* sender);
    void mnuSaveAsClick(QObject* sender);
    void mEditorChange(QObject* sender);
    void FormCloseQuery(QObject* sender, bool& CanClose);
    void UpdateCaption();

    // Start-up, settings and help.
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender);
    // A signal asked the program to end: the text not saved goes to its
    // recovery file, and the window closes as closing it does, but asks
    // nothing (no one may be there to answer); the program ends with 128 +
    // the signal's number, the status a shell reports for a program that
    // signal ended.
    void closeOnSignal(int signalNumber);
    void mnuExitClick(QObject* sender);
    void mnuReadmeClick(QObject* sender);
    void mnuAboutClick(QObject* sender);

    // Edit menu: the editor's commands, and the find bar's.
    void mnuUndoClick(QObject* sender);
    void mnuRedoClick(QObject* sender);
    void mnuCutClick(QObject* sender);
    void mnuCopyClick(QObject* sender);
    void mnuPasteClick(QObject* sender);
    void mnuSelectAllClick(QObject* sender);
    void mnuFindClick(QObject* sender);
    void mnuReplaceClick(QObject* sender);
    void mnuFindNextClick(QObject* sender);
    void mnuFindPreviousClick(QObject* sender);

    // Project menu.
    void mnuStartClick(QObject* sender);
    void mnuClearTableClick(QObject* sender);
    void mnuClearLogClick(QObject* sender);
    void mnuGoToClick(QObject* sender);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createLayout();
    void fitPanes();
    void createMenus();
    // The editor above its find bar; the Edit menu.
    QWidget* createEditorPane();
    void createEditMenu();
    void createDocument();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                        void (TfMain::*handler)(QObject*));
    QAction* addSeparator(QMenu* menu, const QString& name);
    // Runs one command; a failure that escapes it shows the error box.
    void guarded(const std::function<void()>& command);
    void readDecimalSeparator();

    // Runs: the Run command and runs while typing, and what their outcomes show.
    void createRun();
    void showRunOutcome(const TRunOutcome& outcome);
    void showLog(TLogLines lines, const QString& rawText = {});
    void showResultsFreshness();
    void showLineValues(bool on);

    // The document: its name, the editor's modified flag, and files.
    static QString UntitledName();
    bool isModified() const;
    void setModified(bool modified);
    void keepModifiedFlagSticky(bool modified);
    void setDocument(const QString& name);
    void replaceText(const QString& text);
    void makeUntitled();
    bool maySave();
    std::optional<QString> runSaveDialog();
    std::optional<QString> runOpenDialog();
    void saveTo(const QString& path);
    void loadDocument(const QString& path);
    void openChosenFile(const std::function<std::optional<QString>()>& choose);
    void openDroppedFile(const QString& path);
    void openRecentFile(const QString& path);

    void readPlacement();
    void writePlacement();
    void readPreferences();
    void writePreferences();

    // Keyboard and drops beyond the menus: F10 and the Alt keys, files dropped on the window.
    void createInput();

    // Text not saved kept in a recovery file, and offered back at start.
    void createRecovery();
    void offerRecovery();
    void recoverText(const QString& documentPath, const QString& text);

    std::unique_ptr<TDialogs> dialogs;
    TResultsModel* resultsModel;
    TLogModel* logModel;
    TStartup startup;
    QString FFileName;            // the document's name: the untitled name or a file's path
    std::unique_ptr<TIniFile> FIniFile; // the settings file, while the window is open
    TRecentFiles* recentFileList; // the files last opened or saved, for the menu and the dialogs
    int editorWidth;             // the editor's width as designed or as the user dragged it
    bool programEditing = false; // the program, not the user, is changing the editor's text or flag
    TRunner* runner;             // runs the editor's text on the engine's thread
    TLatinAccessKeys* latinAccessKeys; // the menus' Cyrillic access keys on a Latin layout
    TRecoveryKeeper* recovery = nullptr; // keeps the text not saved; none without a recovery folder
};
