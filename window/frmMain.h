// The workbench window: the worksheet editor, the results table and the
// message log under three menus.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Dialogs.h"
#include "EngineRun.h"
#include "LogLines.h"
#include "WorksheetTokens.h"
#include "LemmPars.h"

class QAction;
class QHelpEvent;
class QWheelEvent;
class QListView;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QShortcut;
class QTimer;
class TDocumentReader;
class TEngineThread;
class TWorksheetHighlighter;
class QSplitter;
class TIniFile;
class TLatinAccessKeys;
class TLogModel;
class TResultsModel;
class TResultsView;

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
    QListView* listErrors;
    QSplitter* Splitter1;
    QPlainTextEdit* mEditor;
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
    QAction* Sep1;
    QAction* mnuExit;
    QMenu* mnuProject;
    QAction* mnuStart;
    QAction* mnuLiveResults; // checked: the worksheet runs whenever typing pauses
    QAction* Sep3;
    QAction* mnuClearTable;
    QAction* mnuClearLog;
    QAction* N1;
    QAction* mnuGoTo;
    QMenu* mnuHelp;
    QAction* mnuReadme;
    QAction* Sep2;
    QAction* mnuAbout;

    // Characters of the editor that a log line names, as cursor positions.
    struct TErrorMark {
        int start;
        int end;
        int row; // the log line
    };
    // Every mark of the log's lines, by start; the editor underlines those in view.
    const std::vector<TErrorMark>& errorMarks() const { return marks; }

    // The results table's and the message log's contents.
    TResultsModel* results() const { return resultsModel; }
    TLogModel* log() const { return logModel; }
    // Whether a run is in progress on the engine's thread, or its outcome is yet to be shown.
    bool running() const;
    // The editor's font size in points beyond its own; the table's and the log's follow.
    int zoomSteps() const { return zoom; }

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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createLayout();
    void fitPanes();
    void createMenus();
    void createDocument();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                        void (TfMain::*handler)(QObject*));
    QAction* addSeparator(QMenu* menu, const QString& name);
    // Runs one command; a failure that escapes it shows the error box.
    void guarded(const std::function<void()>& command);
    void readDecimalSeparator();

    // Runs on the engine's thread: the Run command, and runs while typing.
    void createRun();
    void startRun(TRunPurpose purpose, QString rawText);
    void forgetRun();
    void runEnded();
    void showRunOutcome();
    bool resultsOutdated() const;
    void showResultsFreshness();

    // The document: its name, the editor's modified flag, and files.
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

    void readPlacement();
    void writePlacement();
    void readPreferences();
    void writePreferences();

    // Zoom of the editor, the table and the log.
    void createZoom();
    void setZoom(int steps);
    bool zoomByWheel(const QWheelEvent& wheel);

    // Aids: the log leads to its errors, the editor marks them, cells and lines copy.
    void createAids();
    // Keyboard, mouse and drops: F10 and the Alt keys, numbers selected whole, files dropped on the window.
    void createInput();
    bool selectNumberAt(const QPoint& point);
    bool takeDrop(QDropEvent* event);
    void showLog(TLogLines lines, const QString& rawText = {});
    void goToLogLine(int row);
    void markErrors(const QString& rawText);
    std::size_t firstMarkReaching(int position) const;
    void underlineMarksInView();
    void showEditorTooltip(const QHelpEvent& help);
    void clearErrorMarks();
    // Names: their values and descriptions on hovering, and completion.
    void createNames();
    const std::unordered_map<std::string, std::string>& lastRunValues();
    std::optional<TWorksheetToken> tokenAt(int position) const;
    QString documentText(int start, int length) const;
    QString explainWordAt(int position);
    void completeName();
    QStringList completionsOf(const QString& typed, int wordStart, int wordEnd);
    bool nameStandsOutside(const QString& name, int except);
    void copyTableCells();
    void copyLogLines();

    std::unique_ptr<TDialogs> dialogs;
    TResultsModel* resultsModel;
    TLogModel* logModel;
    TStartup startup;
    QString FFileName;            // the document's name: the untitled name or a file's path
    std::unique_ptr<TIniFile> FIniFile; // the settings file, while the window is open
    std::vector<TErrorMark> marks;      // by start
    std::vector<int> marksReach;        // marksReach[i]: the furthest end of marks 0 ... i
    std::pair<int, int> underlinedSpan; // the cursor positions whose marks the editor underlines
    int editorWidth;             // the editor's width as designed or as the user dragged it
    bool programEditing = false; // the program, not the user, is changing the editor's text or flag
    char decimalSeparator = '.'; // the locale's, for the next run
    quint64 textEdition = 0;     // counts the editor's text changes
    std::unique_ptr<TEngineThread> engine;
    QTimer* typingPause;     // runs the worksheet when it expires
    TDocumentReader* reader; // reads the worksheet for a run while typing
    QPointer<TWorksheetHighlighter> highlighter; // colours the editor; knows its comment states
    TLatinAccessKeys* latinAccessKeys; // the menus' Cyrillic access keys on a Latin layout
    QShortcut* stopRun;      // Esc, while a run is in progress
    bool busyCursor = false; // the busy cursor is shown for a Run in progress
    std::shared_ptr<const TResultRows> lastRun; // the rows of the last successful run
    quint64 lastRunEdition = 0;                 // the state of the text it read
    TResultRows lastRunBuiltIns;                // its PI and E
    std::unordered_map<std::string, std::string> lastRunIndex; // its names' values, once asked
    int zoom = 0;      // the editor's font size in points beyond its own
    int wheelTurn = 0; // the wheel's turn with Ctrl not yet a whole step
};
