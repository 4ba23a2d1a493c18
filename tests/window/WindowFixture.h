// The start and end every window test shares: a fresh engine, the program's
// title, and a window shown and active whose boxes a script answers.
#pragma once

#include <QtTest>

#include <QPlainTextEdit>

#include "engine/LemmPars.h"
#include "tests/window/ScriptedDialogs.h"
#include "window/ApplicationTitle.h"
#include "window/frmMain.h"
#include "window/results/LogModel.h"
#include "window/results/ResultsModel.h"
#include "window/results/ResultsView.h"

// Starts the engine and opens a window answered by `script` through
// `Dialogs`, its record emptied and its answers those `answers` gives.
template <typename Dialogs = ScriptedDialogs>
TfMain* OpenScriptedWindow(DialogScript& script, TStartup startup = {}, DialogScript answers = {})
{
    LemmPars::InitializeEngine();
    SetUpApplicationIdentity();
    script = std::move(answers);
    auto* window = new TfMain(std::make_unique<Dialogs>(script), std::move(startup));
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

// Types `text` into `where` key by key, as a user does; QTest::keyClicks
// takes ASCII alone.
inline void TypeKeys(QWidget* where, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, where, Qt::Key(QChar::toUpper(character.unicode())), QString(character),
                            Qt::NoModifier);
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

// A worksheet that takes the engine well over a moment, on lines of a
// thousand statements.
inline QString LongWorksheet()
{
    QString line;
    for (int statement = 0; statement < 1000; ++statement)
        line += QStringLiteral("V%1 = V%1 + 1.5; ").arg(statement % 97);
    return (line + '\n').repeated(2500);
}

// The members and helpers every window suite shares: the script that answers
// the boxes, the window, and a scratch folder for files.
class WindowTest : public QObject {
protected:
    DialogScript script;
    TfMain* window = nullptr;
    QTemporaryDir folder;

    // A window of the default start, shown and active, the editor focused.
    void openActiveWindow()
    {
        window = OpenScriptedWindow(script);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->mEditor->setFocus();
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    static void write(const QString& file, const QByteArray& bytes) { QVERIFY(WriteBytes(file, bytes)); }
    bool modified() const { return window->mEditor->document()->isModified(); }
    // Types `keys` into the editor, as a user does.
    void type(const QString& keys)
    {
        window->mEditor->setFocus();
        QTest::keyClicks(window->mEditor, keys);
    }
    // File > Open, with `file` chosen in the dialog.
    void openFile(const QString& file)
    {
        script.choices.push_back(file);
        window->mnuOpen->trigger();
    }
    // The message log's lines.
    QStringList log() const
    {
        QStringList lines;
        for (int row = 0; row < window->log()->rowCount(); ++row)
            lines.append(window->log()->line(row));
        return lines;
    }
    // The results table's body rows as "name=value".
    QStringList table() const
    {
        QStringList rows;
        const TResultsModel* model = window->results();
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString() + "=" + model->index(row, 1).data().toString());
        return rows;
    }
};
