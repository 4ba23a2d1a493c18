// Mirvalto: the engine around the application, its title, Qt's Russian texts,
// the main window and the signals that close it.
#include <QApplication>

#include "app/InformationOptions.h"
#include "engine/LemmPars.h"
#include "window/ApplicationTitle.h"
#include "window/frmMain.h"
#include "window/QtRussianTexts.h"
#include "window/settings/ProgramFiles.h"
#include "window/TerminationSignals.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerInformationOption(argc, argv))
        return *status; // before the application object, which needs a display
    LemmPars::InitializeEngine();
    int status = 0;
    {
        QApplication application(argc, argv);
        SetUpApplicationIdentity();
        InstallQtRussianTexts(application);
        TfMain fMain(std::make_unique<TModalDialogs>(),
                     TStartup{QApplication::arguments(), SettingsFilePath(), ReadmeFolders(), RecoveryFolderPath()});
        // Caught once the window is made: a box of its start-up runs before
        // the program's loop, which an exit from that box would not end.
        // Until here a signal ends the program at once.
        TTerminationSignals termination;
        QObject::connect(&termination, &TTerminationSignals::received, &fMain, &TfMain::closeOnSignal);
        fMain.show();
        status = QApplication::exec();
    }
    LemmPars::FinalizeEngine();
    return status;
}
