// The application title: held by the application object, shown as the window
// icon text and used as the caption of error boxes.
#pragma once

#include <QString>

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Names the program to the desktop: the application and desktop-entry name
// "mirvalto" (which also names its configuration folder), the program's icon
// for every window, and the title "Mirvalto".
void SetUpApplicationIdentity();
