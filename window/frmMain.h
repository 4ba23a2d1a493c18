// The workbench window: the worksheet editor, the results table and the
// message log under three menus.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

#include "Dialogs.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class TResultsModel;

// A file dialog's fixed set-up and the file last chosen in it.
struct TFileDialog {
    QString filter;
    QString defaultSuffix;
    QString lastFile;
};

class TfMain : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` answers the window's modal boxes; the real ones by default.
    explicit TfMain(std::unique_ptr<TDialogs> dialogs = std::make_unique<TModalDialogs>());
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
    // Project menu.
    void mnuStartClick(QObject* sender);
    void mnuClearTableClick(QObject* sender);
    void mnuClearLogClick(QObject* sender);
    void mnuGoToClick(QObject* sender);

protected:
    void changeEvent(QEvent* event) override;

private:
    void createLayout();
    void createMenus();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                        void (TfMain::*handler)(QObject*));
    QAction* addSeparator(QMenu* menu, const QString& name);
    // Runs one command; a failure that escapes it shows the error box.
    void guarded(const std::function<void()>& command);
    void readDecimalSeparator();

    std::unique_ptr<TDialogs> dialogs;
    TResultsModel* resultsModel;
};
