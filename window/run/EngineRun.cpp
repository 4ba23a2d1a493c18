/*
 * Carries out one run: it sets the engine's globals from the request, translates the text,
 * evaluates it and copies what the window needs into a TRunOutcome. The results sit in globals
 * that the next run uses again, so they are copied out before RunEngine returns, and two runs must
 * not overlap. A step that reports failure returns early with its own kind, and the exceptions
 * caught here become kinds as well.
 */
#include "window/run/EngineRun.h"

#include <algorithm>
#include <new>

#include "engine/RunReport.h"
#include "window/editor/EngineText.h"

namespace {

TResultRow RowOf(const LemmPars::TData& entry)
{
    return {entry.Name, LemmPars::NumberToText(entry.Value)};
}

// The engine's record of the run over `rawText` (QTextDocument::toRawText),
// each assignment placed by the lines (blocks) its statement starts and ends
// on: one walk over the text, as the statements follow one another.
std::shared_ptr<const TAssignedValues> AssignedValuesOf(const QString& rawText, char decimalSeparator)
{
    auto assigned = std::make_shared<TAssignedValues>();
    assigned->decimalSeparator = decimalSeparator;
    assigned->values.reserve(LemmPars::Assigned.size());
    TCursorWalk walk(rawText);
    std::int32_t line = 0;
    qsizetype counted = 0; // the characters whose block breaks `line` counts
    const auto lineAt = [&](std::int32_t position) {
        const qsizetype end = walk.positionOf(position - 1);
        line += static_cast<std::int32_t>(std::count(rawText.begin() + counted, rawText.begin() + end, QChar::ParagraphSeparator));
        counted = end;
        return line;
    };
    for (std::size_t k = 0; k < LemmPars::Assigned.size(); ++k) {
        // Entry k of AssignmentSpans belongs to entry k of Assigned.
        const LemmPars::TSpan statement = LemmPars::AssignmentSpans[k];
        const std::int32_t firstLine = lineAt(statement.First);
        const std::int32_t lastLine = lineAt(statement.Last);
        const LemmPars::TAssigned& stored = LemmPars::Assigned[k];
        assigned->values.push_back({lastLine, firstLine != lastLine, stored.Var, stored.Value});
    }
    return assigned;
}

} // namespace

TRunOutcome RunEngine(const TRunRequest& request)
{
    using TKind = TRunOutcome::TKind;
    TRunOutcome outcome;
    outcome.purpose = request.purpose;
    outcome.rawText = request.rawText;
    outcome.textEdition = request.textEdition;
    try {
        LemmPars::DecimalSeparator = request.decimalSeparator;
        LemmPars::RecordAssignments = request.recordValues;
        if (!LemmPars::Translate(EngineText(request.rawText))) {
            outcome.kind = TKind::TranslationFailed;
            outcome.messages = TLogLines(LemmPars::Messages, LemmPars::MessageSpans);
            return outcome;
        }
        double result = 0;
        if (!LemmPars::Evaluate(result)) {
            outcome.kind = TKind::EvaluationFailed;
            return outcome;
        }
        outcome.rows = ResultRowsFromVars();
        for (std::size_t index = 0; index < LemmPars::FirstListedVar; ++index)
            outcome.builtIns.push_back(RowOf(LemmPars::Vars[index]));
        if (request.recordValues)
            outcome.assigned = AssignedValuesOf(request.rawText, request.decimalSeparator);
        outcome.kind = TKind::Succeeded;
    } catch (const LemmPars::ERunCancelled&) {
        outcome.kind = TKind::Cancelled;
    } catch (const std::bad_alloc&) {
        LemmPars::ResetEngine(); // gives the memory back
        // Drops whatever was copied before memory ran out, so no partial results are shown; the
        // text, its edition and the purpose stay.
        outcome.messages = {};
        outcome.rows = {};
        outcome.builtIns = {};
        outcome.assigned = {};
        outcome.kind = TKind::OutOfMemory;
    } catch (const std::exception& failure) { // the engine's own, in Windows-1251
        outcome.kind = TKind::EngineFailure;
        outcome.failure = failure.what();
    }
    return outcome;
}

std::shared_ptr<const TResultRows> ResultRowsFromVars()
{
    auto rows = std::make_shared<TResultRows>();
    rows->reserve(LemmPars::Vars.size());
    // With FirstListedVar at 2 and five entries in Vars, entries 2, 3 and 4 become rows.
    for (std::size_t index = LemmPars::FirstListedVar; index < LemmPars::Vars.size(); ++index)
        rows->push_back(RowOf(LemmPars::Vars[index]));
    if (rows->empty())
        rows->emplace_back();
    return rows;
}
