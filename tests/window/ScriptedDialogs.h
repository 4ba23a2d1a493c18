// The window's boxes answered from a script, for tests: what was shown is
// recorded; answers are taken in order, and with none left a box is cancelled.
#pragma once

#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

#include "window/Dialogs.h"

struct Shown {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
};

struct DialogScript {
    std::vector<Shown> messages;
    QStringList prompts;                         // input boxes: "caption|prompt|offered text"
    QStringList answers;                         // input boxes' answers
    QStringList questions;                       // Yes / No / Cancel questions: "caption|text"
    std::deque<TAnswer> replies;                 // their answers
    QStringList fileDialogs;                     // "open|last file" or "save|last file"
    QStringList startFolders;                    // the start folder of each file dialog
    std::deque<std::optional<QString>> choices;  // the files chosen; nothing: cancelled
    QStringList opened;                          // documents handed to the desktop
    std::vector<QList<TRecoverableText>> offers; // recovery boxes: the texts each listed
    std::deque<TRecoveryChoice> decisions;       // their answers; with none left, Later
};

class ScriptedDialogs : public TDialogs {
public:
    explicit ScriptedDialogs(DialogScript& script) : script(script) {}
    void message(QWidget*, const QString& text, const QString& caption, QMessageBox::Icon icon) override
    {
        script.messages.push_back({text, caption, icon});
    }
    QString input(QWidget*, const QString& caption, const QString& prompt, const QString& text) override
    {
        script.prompts.append(caption + "|" + prompt + "|" + text);
        return script.answers.isEmpty() ? text : script.answers.takeFirst();
    }
    TAnswer ask(QWidget*, const QString& text, const QString& caption) override
    {
        script.questions.append(caption + "|" + text);
        return take(script.replies).value_or(TAnswer::Cancel);
    }
    std::optional<QString> openFile(QWidget*, const TFileDialog& dialog) override { return choose("open", dialog); }
    std::optional<QString> saveFile(QWidget*, const TFileDialog& dialog) override { return choose("save", dialog); }
    void openDocument(const QString& path) override { script.opened.append(path); }
    TRecoveryChoice offerRecovery(QWidget*, const QList<TRecoverableText>& texts) override
    {
        script.offers.push_back(texts);
        return take(script.decisions).value_or(TRecoveryChoice{});
    }

private:
    template <typename T>
    static std::optional<T> take(std::deque<T>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        T first = queue.front();
        queue.pop_front();
        return first;
    }
    std::optional<QString> choose(const QString& kind, const TFileDialog& dialog)
    {
        script.fileDialogs.append(kind + "|" + dialog.lastFile);
        script.startFolders.append(dialog.startFolder);
        return take(script.choices).value_or(std::nullopt);
    }

    DialogScript& script;
};
