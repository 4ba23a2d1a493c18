// The last successful run as the editor knows it: its variables' values,
// which the tooltips show and whose names complete, and the state of the
// text it read.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "window/run/EngineRun.h"

class TLastRun {
public:
    // The run that read the text in its state `edition` listed `rows`, and
    // left `builtIns` (PI and E) as they stand.
    void set(std::shared_ptr<const TResultRows> rows, TResultRows builtIns, quint64 edition);
    // Whether a run has succeeded since the window opened.
    bool known() const { return rows != nullptr; }
    quint64 edition() const { return textEdition; }
    // The names beside their values (Windows-1251), built when first asked.
    const std::unordered_map<std::string, std::string>& values();

private:
    std::shared_ptr<const TResultRows> rows;
    TResultRows builtIns;
    quint64 textEdition = 0;
    std::unordered_map<std::string, std::string> index; // the names' values, once asked
};
