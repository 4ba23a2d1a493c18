// Mirvalto: the engine around the application, its title, Qt's Russian texts
// and the main window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ApplicationTitle.h"
#include "LemmPars.h"
#include "frmMain.h"

int main(int argc, char** argv)
{
    LemmPars::InitializeEngine();
    int status = 0;
    {
        QApplication application(argc, argv);
        SetApplicationTitle(QStringLiteral("Mirvalto"));
        // The interface is Russian whatever the locale: so are Qt's own buttons.
        QTranslator qtTexts;
        if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTexts);
        TfMain fMain;
        fMain.show();
        status = QApplication::exec();
    }
    LemmPars::FinalizeEngine();
    return status;
}
