// The application title: held by the application object, shown as the window
// icon text and used as the caption of error boxes.
#pragma once

#include <QString>

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
