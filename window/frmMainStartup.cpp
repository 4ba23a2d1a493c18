// Start-up and shutdown of the window, its placement in the settings file,
// and the Exit, Readme and About commands.
#include "window/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTimer>

#include <cstdio>

#include "window/document/RecentFiles.h"
#include "window/editor/WorksheetEditor.h"
#include "window/recovery/RecoveryKeeper.h"
#include "window/results/ResultsModel.h"
#include "window/run/Runner.h"
#include "window/settings/IniFile.h"
#include "window/settings/WindowPlacement.h"
#include "window/WindowError.h"

namespace {

const QString Section = QStringLiteral("MainForm");
const QString LiveResultsSection = QStringLiteral("LiveResults");
const QString ZoomSection = QStringLiteral("Zoom");
const QString LineValuesSection = QStringLiteral("LineValues");

enum StoredState { StateNormal = 0, StateMinimised = 1, StateMaximised = 2 };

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

// header, untitled name, the file and "-R" of the command line, caption,
// placement; then, over the window shown, the text a recovery file offers back
void TfMain::FormCreate(QObject*)
{
    resultsModel->clear();
    makeUntitled();
    const QStringList& arguments = startup.arguments;
    if (arguments.size() > 1 && QFileInfo(arguments[1]).isFile())
        guarded([&] { loadDocument(arguments[1]); });
    else if (arguments.size() > 1 && arguments[1].contains(QChar::ReplacementCharacter))
        // The command line's bytes that are not UTF-8 arrive as U+FFFD, so the
        // file they name may well exist, but no name held here can open it.
        guarded([&] {
            FailCommand(QStringLiteral("Файл «%1» не открыт: в его имени есть байты, которые не читаются как UTF-8 "
                                       "(здесь на их месте знак «\uFFFD»).")
                            .arg(arguments[1]));
        });
    if (arguments.size() > 2 && arguments[2].toUpper() == QStringLiteral("-R"))
        guarded([this] { mnuStartClick(this); });
    UpdateCaption();
    FIniFile = std::make_unique<TIniFile>(startup.settingsFile);
    readPlacement();
    readPreferences();
    QTimer::singleShot(0, this, [this] { guarded([this] { offerRecovery(); }); });
}

// Top, Left, Width and Height as the window's position and size, kept on a
// screen, then State.
void TfMain::readPlacement()
{
    // A box shown during start-up (the immediate run's, or the one about the
    // file's name) is owned by the hidden window and so has made the window's
    // native window. Moved before the window manager has framed it, that
    // window would put its client area where the frame belongs, and every
    // such start would store it a title bar higher. Made anew when shown, it
    // takes the position as the frame's.
    if (testAttribute(Qt::WA_WState_Created) && !isVisible())
        destroy();
    const QRect bounds = BoundsOnScreen(FIniFile->ReadInteger(Section, QStringLiteral("Left"), DefaultBounds.left()),
                                        FIniFile->ReadInteger(Section, QStringLiteral("Top"), DefaultBounds.top()),
                                        FIniFile->ReadInteger(Section, QStringLiteral("Width"), DefaultBounds.width()),
                                        FIniFile->ReadInteger(Section, QStringLiteral("Height"), DefaultBounds.height()));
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

// Results while typing, values in the lines, the zoom and the recent files,
// each in a section of its own.
void TfMain::readPreferences()
{
    {
        // A worksheet given on the command line runs at once; an empty editor waits for typing.
        const QSignalBlocker quiet(mnuLiveResults);
        mnuLiveResults->setChecked(FIniFile->ReadInteger(LiveResultsSection, QStringLiteral("Enabled"), 0) != 0);
    }
    runner->setRunWhileTyping(mnuLiveResults->isChecked());
    // Turned off, they go from the immediate run's lines too.
    mnuLineValues->setChecked(FIniFile->ReadInteger(LineValuesSection, QStringLiteral("Enabled"), 1) != 0);
    if (mnuLiveResults->isChecked() && !mEditor->document()->isEmpty())
        runner->runAfterPause();
    mEditor->setZoom(FIniFile->ReadInteger(ZoomSection, QStringLiteral("Steps"), 0));
    recentFileList->read(*FIniFile);
}

// A preference left at its default adds nothing to a file that lacks it, so
// the file holds the window's placement alone until one is changed.
void TfMain::writePreferences()
{
    const auto write = [this](const QString& section, const QString& key, int value, int defaultValue) {
        if (value != defaultValue || FIniFile->ReadInteger(section, key, defaultValue) != defaultValue)
            FIniFile->WriteInteger(section, key, value);
    };
    write(LiveResultsSection, QStringLiteral("Enabled"), mnuLiveResults->isChecked() ? 1 : 0, 0);
    write(LineValuesSection, QStringLiteral("Enabled"), mnuLineValues->isChecked() ? 1 : 0, 1);
    write(ZoomSection, QStringLiteral("Steps"), mEditor->zoomSteps(), 0);
    recentFileList->write(*FIniFile);
}

// A settings file that cannot be written does not keep the window open: a
// closing window shows no box, so the failure goes to standard error, once.
void TfMain::FormClose(QObject*)
{
    if (!FIniFile)
        return;
    writePlacement();
    writePreferences();
    if (const TIniUpdate update = FIniFile->UpdateFile(); !update)
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("mirvalto: настройки не сохранены в «%1»: %2")
                                    .arg(startup.settingsFile, update.failure)));
    FIniFile.reset();
}

// Every event loop ends, a box's too, which then answers as if cancelled: a
// question Cancel, a file dialog no file, so that nothing is saved, opened or
// replaced on the way out.
void TfMain::closeOnSignal(int signalNumber)
{
    if (recovery)
        if (const QString failure = recovery->keepNow(); !failure.isEmpty())
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("mirvalto: несохранённый текст не записан для восстановления: %1")
                                        .arg(failure)));
    FormClose(this);
    QCoreApplication::exit(128 + signalNumber);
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
