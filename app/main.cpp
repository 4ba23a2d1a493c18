// Mirvalto: the engine around the application, its title, Qt's Russian texts
// and the main window.
#include <QApplication>

#include "app/InformationOptions.h"
#include "engine/LemmPars.h"
#include "window/ApplicationTitle.h"
#include "window/frmMain.h"
#include "window/QtRussianTexts.h"
#include "window/settings/ProgramFiles.h"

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
                     TStartup{QApplication::arguments(), SettingsFilePath(), ReadmeFolders()});
        fMain.show();
        status = QApplication::exec();
    }
    LemmPars::FinalizeEngine();
    return status;
}
