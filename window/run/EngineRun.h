// One run of the engine over the editor's text, as a value: what the window
// asks for and everything it shows afterwards. A run reads and writes only
// the engine's state, so it can take place on the engine's own thread.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "engine/LemmPars.h"
#include "window/results/LogLines.h"

// One body row of the results table: a variable's name and its value as text,
// both Windows-1251.
struct TResultRow {
    std::string name;
    std::string value;
};
using TResultRows = std::vector<TResultRow>;

// One assignment a successful run ran, by the line of the text it read where
// its statement ends.
struct TAssignedValue {
    std::int32_t line = 0;      // 0-based
    bool startsEarlier = false; // the statement starts on a line above
    std::int32_t var = 0;       // the Vars entry it stored into
    double value = 0.0;
};
// Every assignment a successful run ran, in the order run (which is the
// text's), and the decimal separator the run read and writes numbers with.
struct TAssignedValues {
    std::vector<TAssignedValue> values;
    char decimalSeparator = '.';
};

// Who asked: the Run command shows boxes, a run while typing never does.
enum class TRunPurpose { Command, WhileTyping };

struct TRunRequest {
    QString rawText; // the editor's whole text (QTextDocument::toRawText)
    char decimalSeparator = '.';
    quint64 textEdition = 0; // which state of the editor's text rawText is
    TRunPurpose purpose = TRunPurpose::Command;
    bool recordValues = false; // the outcome is to bring the values the run assigned
};

struct TRunOutcome {
    enum class TKind {
        TranslationFailed, // messages holds the engine's problems
        EvaluationFailed,
        Succeeded,         // rows hold the variables
        EngineFailure,     // failure holds the error that escaped Translate
        OutOfMemory,
        Cancelled,
    };
    TKind kind = TKind::Cancelled;
    TRunPurpose purpose = TRunPurpose::Command;
    QString rawText; // the text the spans count in
    quint64 textEdition = 0;
    TLogLines messages; // the engine's problems and what each names
    std::shared_ptr<const TResultRows> rows;
    TResultRows builtIns; // PI and E as the run left them, never listed
    std::shared_ptr<const TAssignedValues> assigned; // when asked for, after a success
    std::string failure; // Windows-1251
};

// Translates and evaluates the request's text on the calling thread; the
// engine's state stays as the run leaves it.
TRunOutcome RunEngine(const TRunRequest& request);

// The engine's variables from entry 2 on as table rows; one empty row when
// there are none.
std::shared_ptr<const TResultRows> ResultRowsFromVars();
