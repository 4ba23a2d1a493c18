// The start and end every window test shares: a fresh engine, the program's
// title, and a window shown and active whose boxes a script answers.
#pragma once

#include <QtTest>

#include "ApplicationTitle.h"
#include "LemmPars.h"
#include "ScriptedDialogs.h"
#include "frmMain.h"

// Starts the engine and opens a window answered by `script` (emptied first).
inline TfMain* OpenScriptedWindow(DialogScript& script, TStartup startup = {})
{
    LemmPars::InitializeEngine();
    SetApplicationTitle(QStringLiteral("Mirvalto"));
    script = {};
    auto* window = new TfMain(std::make_unique<ScriptedDialogs>(script), std::move(startup));
    window->show();
    window->activateWindow();
    return window;
}

// Deletes the window (no close query runs), then stops the engine.
inline void DeleteScriptedWindow(TfMain*& window)
{
    delete window;
    window = nullptr;
    LemmPars::FinalizeEngine();
}

// The bytes of `file`, or "<none>" when it cannot be read.
inline QByteArray ReadBytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
}

inline bool WriteBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}
