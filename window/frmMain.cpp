#include "window/frmMain.h"

#include <QEvent>
#include <QMenuBar>
#include <QSplitter>

#include <charconv>
#include <new>

#include "engine/Cp1251.h"
#include "engine/LemmPars.h"
#include "window/ApplicationTitle.h"
#include "window/document/RecentFiles.h"
#include "window/document/RecentFilesMenu.h"
#include "window/editor/FindBar.h"
#include "window/editor/WorksheetEditor.h"
#include "window/recovery/RecoveryKeeper.h"
#include "window/EngineStrings.h"
#include "window/results/LogModel.h"
#include "window/results/LogView.h"
#include "window/results/ResultsModel.h"
#include "window/results/ResultsView.h"
#include "window/run/Runner.h"
#include "window/settings/IniFile.h"
#include "window/status/StatusLine.h"
#include "window/WindowError.h"

namespace {

// The text as a 32-bit signed integer: decimal digits with an optional sign;
// anything else fails the command.
std::int32_t ToInt32(const QString& text)
{
    const std::string utf8 = text.toStdString();
    std::string_view digits = utf8;
    const bool plus = digits.starts_with('+'); // from_chars takes a '-' only
    if (plus)
        digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || stop != digits.data() + digits.size() || digits.empty() || (plus && digits[0] == '-'))
        FailCommand("«" + text + "» не является целым 32-битным числом");
    return value;
}

} // namespace

TfMain::TfMain(std::unique_ptr<TDialogs> dialogs, TStartup startup)
    : dialogs(std::move(dialogs)), startup(std::move(startup))
{
    setObjectName(QStringLiteral("fMain"));
    createLayout();
    createMenus();
    createRun();
    new TStatusLine(statusBar(), mEditor, runner);
    createDocument();
    createInput();
    createRecovery();
    readDecimalSeparator();
    FormCreate(this);
}

// The editor outlives the window's own part while its children are deleted:
// its last repaints must reach no handler of the window. The runner goes
// first, stopping the engine's thread, and the recovery keeper, which reads
// the editor's document, finishing its writes.
TfMain::~TfMain()
{
    mEditor->disconnect(this);
    mEditor->document()->disconnect(this);
    delete runner;
    delete recovery;
}

// editor | results above the log, each splitter keeping its first-docked
// pane; the table and the log zoom with the editor, and a log line leads to
// the characters it names.
void TfMain::createLayout()
{
    mEditor = new TWorksheetEditor;

    resultsModel = new TResultsModel(this);
    sgResults = new TResultsView(resultsModel);
    sgResults->setObjectName(QStringLiteral("sgResults"));
    sgResults->setAccessibleName(QStringLiteral("Таблица переменных"));
    sgResults->setShowGrid(true);
    sgResults->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgResults->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    // A white cell background, with a dark text that stays readable on a dark desktop theme.
    QPalette cells = sgResults->palette();
    cells.setColor(QPalette::Base, Qt::white);
    cells.setColor(QPalette::Text, Qt::black);
    sgResults->setPalette(cells);

    logModel = new TLogModel(this);
    listErrors = new TLogView(logModel);
    listErrors->setObjectName(QStringLiteral("listErrors"));
    listErrors->setMinimumHeight(1);
    connect(listErrors, &TLogView::lineChosen, this, [this](int row) {
        if (const LemmPars::TSpan span = logModel->lineSpan(row); span.First > 0)
            mEditor->selectSpan(span);
    });
    mEditor->addZoomFollower(sgResults);
    mEditor->addZoomFollower(listErrors);

    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(3);
    Splitter2->addWidget(createEditorPane());
    Splitter2->addWidget(sgResults);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    editorWidth = 177;
    Splitter2->setSizes({editorWidth, 281});
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { editorWidth = Splitter2->sizes().value(0); });
    connect(sgResults, &TResultsView::contentsMeasured, this, &TfMain::fitPanes);

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->addWidget(Splitter2);
    Splitter1->addWidget(listErrors);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({173, 86});
    setCentralWidget(Splitter1);

    setTabOrder(mEditor, listErrors);
    setTabOrder(listErrors, sgResults);
    findBar->takeTabOrderAfter(mEditor); // while it shows, before the log
}

const std::vector<TErrorMark>& TfMain::errorMarks() const
{
    return mEditor->errorMarks();
}

int TfMain::zoomSteps() const
{
    return mEditor->zoomSteps();
}

// In a window too narrow for both, the table keeps its widest value in view
// before the editor keeps its width, which it gets back as the window grows.
void TfMain::fitPanes()
{
    const int room = Splitter2->width() - Splitter2->handleWidth();
    const int editor = std::min(editorWidth, std::max(mEditor->minimumWidth(), room - sgResults->widthShowingValues()));
    if (Splitter2->sizes().value(0) != editor)
        Splitter2->setSizes({editor, room - editor});
}

void TfMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitPanes(); // the layout has sized the splitter already
}

// At the first show the window is resized before its panes: they have their
// sizes only once it shows.
void TfMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    fitPanes();
}

// File, Edit, Project and Help
void TfMain::createMenus()
{
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    MainMenu->setAccessibleName(QStringLiteral("Главное меню"));
    const auto addMenu = [this](const QString& name, const QString& caption) {
        QMenu* menu = MainMenu->addMenu(caption);
        menu->setObjectName(name);
        return menu;
    };

    mnuFile = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&Файл"));
    mnuNew = addCommand(mnuFile, QStringLiteral("mnuNew"), QStringLiteral("&Создать"), QKeySequence(Qt::CTRL | Qt::Key_N), &TfMain::mnuNewClick);
    mnuOpen = addCommand(mnuFile, QStringLiteral("mnuOpen"), QStringLiteral("&Открыть..."), QKeySequence(Qt::CTRL | Qt::Key_O), &TfMain::mnuOpenClick);
    mnuSave = addCommand(mnuFile, QStringLiteral("mnuSave"), QStringLiteral("Со&хранить..."), QKeySequence(Qt::CTRL | Qt::Key_S), &TfMain::mnuSaveClick);
    mnuSaveAs = addCommand(mnuFile, QStringLiteral("mnuSaveAs"), QStringLiteral("Сохранить &как..."), {}, &TfMain::mnuSaveAsClick);
    recentFileList = new TRecentFiles(this);
    mnuRecent = new TRecentFilesMenu(*recentFileList, mnuFile);
    mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    mnuFile->addMenu(mnuRecent);
    Sep1 = addSeparator(mnuFile, QStringLiteral("Sep1"));
    mnuExit = addCommand(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("&Выход"), {}, &TfMain::mnuExitClick);

    createEditMenu();

    mnuProject = addMenu(QStringLiteral("mnuProject"), QStringLiteral("&Проект"));
    mnuStart = addCommand(mnuProject, QStringLiteral("mnuStart"), QStringLiteral("&Выполнить"), QKeySequence(Qt::Key_F9), &TfMain::mnuStartClick);
    mnuLiveResults = mnuProject->addAction(QStringLiteral("Вы&числять при вводе"));
    mnuLiveResults->setObjectName(QStringLiteral("mnuLiveResults"));
    mnuLiveResults->setCheckable(true);
    mnuLineValues = mnuProject->addAction(QStringLiteral("Значения в &строках"));
    mnuLineValues->setObjectName(QStringLiteral("mnuLineValues"));
    mnuLineValues->setCheckable(true);
    mnuLineValues->setChecked(true);
    Sep3 = addSeparator(mnuProject, QStringLiteral("Sep3"));
    mnuClearTable = addCommand(mnuProject, QStringLiteral("mnuClearTable"), QStringLiteral("Очистить &таблицу"), {}, &TfMain::mnuClearTableClick);
    mnuClearLog = addCommand(mnuProject, QStringLiteral("mnuClearLog"), QStringLiteral("Очистить &лог ошибок"), {}, &TfMain::mnuClearLogClick);
    N1 = addSeparator(mnuProject, QStringLiteral("N1"));
    mnuGoTo = addCommand(mnuProject, QStringLiteral("mnuGoTo"), QStringLiteral("&Перейти к позиции..."), QKeySequence(Qt::CTRL | Qt::Key_G), &TfMain::mnuGoToClick);

    mnuHelp = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Справка"));
    mnuReadme = addCommand(mnuHelp, QStringLiteral("mnuReadme"), QStringLiteral("&Readme.txt"), QKeySequence(Qt::Key_F1), &TfMain::mnuReadmeClick);
    Sep2 = addSeparator(mnuHelp, QStringLiteral("Sep2"));
    mnuAbout = addCommand(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&О программе..."), {}, &TfMain::mnuAboutClick);
}

// A menu item whose shortcut works anywhere in the window, the editor
// included.
QAction* TfMain::addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                            void (TfMain::*handler)(QObject*))
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(this); }); });
    return action;
}

QAction* TfMain::addSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void TfMain::guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EWindowError& failure) {
        dialogs->message(this, failure.message(), ApplicationTitle(), QMessageBox::Critical);
    } catch (const std::bad_alloc&) {
        if (!running())
            LemmPars::ResetEngine(); // gives the memory back before the box needs some
        dialogs->message(this, OutOfMemoryMessage(), ApplicationTitle(), QMessageBox::Critical);
    } catch (const std::exception& failure) { // the engine's own, in Windows-1251
        dialogs->message(this, FromEngineText(failure.what()), ApplicationTitle(), QMessageBox::Critical);
    }
}

void TfMain::readDecimalSeparator()
{
    // The default locale is the system's unless a program or test sets another.
    runner->setDecimalSeparator(Cp1251::SingleCharacterOr(QLocale().decimalPoint().toStdString(), '.'));
}

void TfMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QMainWindow::changeEvent(event);
}

void TfMain::mnuClearTableClick(QObject*)
{
    resultsModel->clear();
}

void TfMain::mnuClearLogClick(QObject*)
{
    showLog(TLogLines());
}

// Go to position: the caret to a 0-based index over the CR LF text
void TfMain::mnuGoToClick(QObject*)
{
    const QString answer = dialogs->input(this, QStringLiteral("Абсолютная позиция"),
                                          QStringLiteral("Введите значение абсолютной позиции:"),
                                          QString::number(mEditor->caretIndex()));
    mEditor->putCaretAt(ToInt32(answer));
}
