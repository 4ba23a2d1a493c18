/*
 * Loads the translation into a translator owned by the application, since Qt keeps a pointer to an
 * installed translator and not a copy.
 */
#include "window/QtRussianTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtRussianTexts(QCoreApplication& application)
{
    auto* texts = new QTranslator(&application);
    if (!texts->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}
