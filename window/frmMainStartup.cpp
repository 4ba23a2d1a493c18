// Start-up and shutdown of the window, its placement in the settings file,
// and the Exit, Readme and About commands.
#include "frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include "IniFile.h"
#include "ResultsModel.h"

namespace {

const QString Section = QStringLiteral("MainForm");
const QString LiveResultsSection = QStringLiteral("LiveResults");
const QString ZoomSection = QStringLiteral("Zoom");

// The defaults of a window that has no settings yet.
constexpr QRect DefaultBounds(0, 0, 500, 300);

enum StoredState { StateNormal = 0, StateMinimised = 1, StateMaximised = 2 };

bool OnSomeScreen(const QRect& bounds)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(bounds))
            return true;
    return false;
}

// "readme.txt" in `folder`, under any letter case of its name.
QString ReadmeIn(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo& entry : entries)
        if (entry.fileName().compare(QStringLiteral("readme.txt"), Qt::CaseInsensitive) == 0)
            return entry.filePath();
    return {};
}

} // namespace

// header, untitled name, the file and "-R" of the command line, caption, placement
void TfMain::FormCreate(QObject*)
{
    resultsModel->clear();
    makeUntitled();
    const QStringList& arguments = startup.arguments;
    if (arguments.size() > 1 && QFileInfo(arguments[1]).isFile())
        guarded([&] { loadDocument(arguments[1]); });
    if (arguments.size() > 2 && arguments[2].toUpper() == QStringLiteral("-R"))
        guarded([this] { mnuStartClick(this); });
    UpdateCaption();
    FIniFile = std::make_unique<TIniFile>(startup.settingsFile);
    readPlacement();
    readPreferences();
}

// Top, Left, Width and Height as the window's position and size, then State.
// A placement wholly off the screens connected now gives the defaults.
void TfMain::readPlacement()
{
    QRect bounds(FIniFile->ReadInteger(Section, QStringLiteral("Left"), DefaultBounds.left()),
                 FIniFile->ReadInteger(Section, QStringLiteral("Top"), DefaultBounds.top()),
                 FIniFile->ReadInteger(Section, QStringLiteral("Width"), DefaultBounds.width()),
                 FIniFile->ReadInteger(Section, QStringLiteral("Height"), DefaultBounds.height()));
    if (!OnSomeScreen(bounds))
        bounds = DefaultBounds;
    move(bounds.topLeft());
    resize(bounds.size());
    switch (FIniFile->ReadInteger(Section, QStringLiteral("State"), StateNormal)) {
    case StateMinimised:
        setWindowState(Qt::WindowMinimized);
        break;
    case StateMaximised:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
}

// The bounds unless maximised (the file keeps the last normal ones), then the
// state.
void TfMain::writePlacement()
{
    if (!isMaximized()) {
        FIniFile->WriteInteger(Section, QStringLiteral("Top"), pos().y());
        FIniFile->WriteInteger(Section, QStringLiteral("Left"), pos().x());
        FIniFile->WriteInteger(Section, QStringLiteral("Width"), width());
        FIniFile->WriteInteger(Section, QStringLiteral("Height"), height());
    }
    FIniFile->WriteInteger(Section, QStringLiteral("State"),
                           isMaximized() ? StateMaximised : isMinimized() ? StateMinimised : StateNormal);
}

// Results while typing and the zoom, each in a section of its own.
void TfMain::readPreferences()
{
    {
        // A worksheet given on the command line runs at once; an empty editor waits for typing.
        const QSignalBlocker quiet(mnuLiveResults);
        mnuLiveResults->setChecked(FIniFile->ReadInteger(LiveResultsSection, QStringLiteral("Enabled"), 0) != 0);
    }
    if (mnuLiveResults->isChecked() && !mEditor->document()->isEmpty())
        typingPause->start();
    setZoom(FIniFile->ReadInteger(ZoomSection, QStringLiteral("Steps"), 0));
}

// A preference left at its default adds nothing to a file that lacks it, so
// the file holds the window's placement alone until one is changed.
void TfMain::writePreferences()
{
    const auto write = [this](const QString& section, const QString& key, int value) {
        if (value != 0 || FIniFile->ReadInteger(section, key, 0) != 0)
            FIniFile->WriteInteger(section, key, value);
    };
    write(LiveResultsSection, QStringLiteral("Enabled"), mnuLiveResults->isChecked() ? 1 : 0);
    write(ZoomSection, QStringLiteral("Steps"), zoom);
}

// A settings file that cannot be written does not keep the window open.
void TfMain::FormClose(QObject*)
{
    if (!FIniFile)
        return;
    writePlacement();
    writePreferences();
    FIniFile->UpdateFile();
    FIniFile.reset();
}

void TfMain::mnuExitClick(QObject*)
{
    close();
}

// Readme: "readme.txt" opened by the desktop, or a note that there is none
void TfMain::mnuReadmeClick(QObject*)
{
    for (const QString& folder : startup.readmeFolders) {
        if (const QString readme = ReadmeIn(folder); !readme.isEmpty()) {
            dialogs->openDocument(readme);
            return;
        }
    }
    dialogs->message(this, QStringLiteral("Файл Readme.txt не найден."), QStringLiteral("Внимание"), QMessageBox::NoIcon);
}

void TfMain::mnuAboutClick(QObject*)
{
    dialogs->message(this,
                     QStringLiteral("Mirvalto версии " MIRVALTO_VERSION "\n"
                                    "Авторы: разработчики Mirvalto, 2026\n"
                                    "Веб-сайт: не указан\n"
                                    "Электронная почта: не указана"),
                     QStringLiteral("О программе Mirvalto"), QMessageBox::Information);
}
