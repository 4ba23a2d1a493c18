// The workbench window: the worksheet editor, the results table and the
// message log under three menus.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Dialogs.h"
#include "LemmPars.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class TIniFile;
class TResultsModel;

// What the program starts with: its command line, its settings file and the
// folders to look for the readme in, in order.
struct TStartup {
    QStringList arguments;
    QString settingsFile;
    QStringList readmeFolders;
};

class TfMain : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` answers the window's modal boxes; the real ones by default.
    explicit TfMain(std::unique_ptr<TDialogs> dialogs = std::make_unique<TModalDialogs>(), TStartup startup = {});
    ~TfMain() override;

    // The form's components, under the form's names.
    QListWidget* listErrors;
    QSplitter* Splitter1;
    QPlainTextEdit* mEditor;
    QSplitter* Splitter2;
    QTableView* sgResults;
    QMenuBar* MainMenu;
    TFileDialog SaveDialog;
    TFileDialog OpenDialog;
    QMenu* mnuFile;
    QAction* mnuNew;
    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* mnuSaveAs;
    QAction* Sep1;
    QAction* mnuExit;
    QMenu* mnuProject;
    QAction* mnuStart;
    QAction* Sep3;
    QAction* mnuClearTable;
    QAction* mnuClearLog;
    QAction* N1;
    QAction* mnuGoTo;
    QMenu* mnuHelp;
    QAction* mnuReadme;
    QAction* Sep2;
    QAction* mnuAbout;

    // The results table's contents.
    TResultsModel* results() const { return resultsModel; }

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
    void mnuExitClick(QObject* sender);
    void mnuReadmeClick(QObject* sender);
    void mnuAboutClick(QObject* sender);

    // Project menu.
    void mnuStartClick(QObject* sender);
    void mnuClearTableClick(QObject* sender);
    void mnuClearLogClick(QObject* sender);
    void mnuGoToClick(QObject* sender);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLayout();
    void createMenus();
    void createDocument();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                        void (TfMain::*handler)(QObject*));
    QAction* addSeparator(QMenu* menu, const QString& name);
    // Runs one command; a failure that escapes it shows the error box.
    void guarded(const std::function<void()>& command);
    void readDecimalSeparator();

    // The document: its name, the editor's modified flag, and files.
    bool isModified() const;
    void setModified(bool modified);
    void keepModifiedFlagSticky(bool modified);
    void makeUntitled();
    void nameUntitled();
    TAnswer askToSave();
    std::optional<QString> runSaveDialog();
    std::optional<QString> runOpenDialog();
    void saveTo(const QString& path);
    void loadFrom(const QString& path);

    void readPlacement();
    void writePlacement();

    // Aids: the log leads to its errors, the editor marks them, cells and lines copy.
    void createAids();
    void showLogLines(std::vector<LemmPars::TSpan> spans);
    void goToLogLine(int row);
    void markErrors();
    void clearErrorMarks();
    void copyTableCells();
    void copyLogLines();

    std::unique_ptr<TDialogs> dialogs;
    TResultsModel* resultsModel;
    TStartup startup;
    QString FFileName;            // the document's name: the untitled name or a file's path
    std::unique_ptr<TIniFile> FIniFile; // the settings file, while the window is open
    std::vector<LemmPars::TSpan> logSpans; // what each log line names
    struct ErrorMark {
        int start;   // cursor positions in the editor
        int end;
        QString message;
    };
    std::vector<ErrorMark> errorMarks;
    bool settingModified = false; // the program, not an edit, is changing the modified flag
};
