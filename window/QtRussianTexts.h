// Qt's own texts (the standard buttons Да / Нет / Отмена / OK) in Russian,
// whatever the locale: the interface speaks Russian.
#pragma once

class QCoreApplication;

// Installs Qt's Russian translation into `application`; false when the
// translation file is not installed.
bool InstallQtRussianTexts(QCoreApplication& application);
