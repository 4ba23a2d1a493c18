// The application as the window's benchmarks run it: offscreen, named as the
// program, the engine started for its lifetime.
#pragma once

#include <QApplication>

#include "engine/LemmPars.h"
#include "window/ApplicationTitle.h"

class TOffscreenApplication {
public:
    TOffscreenApplication(int& argc, char** argv) : application(argc, argv)
    {
        SetUpApplicationIdentity();
        LemmPars::InitializeEngine();
    }
    ~TOffscreenApplication() { LemmPars::FinalizeEngine(); }

private:
    // Before the application, which reads the platform when it is made.
    struct TOffscreenPlatform {
        TOffscreenPlatform() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    } platform;
    QApplication application;
};
