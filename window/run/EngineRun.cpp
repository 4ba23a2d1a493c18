#include "window/run/EngineRun.h"

#include <new>

#include "engine/RunReport.h"
#include "window/editor/EngineText.h"

namespace {

TResultRow RowOf(const LemmPars::TData& entry)
{
    return {entry.Name, LemmPars::NumberToText(entry.Value)};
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
        outcome.kind = TKind::Succeeded;
    } catch (const LemmPars::ERunCancelled&) {
        outcome.kind = TKind::Cancelled;
    } catch (const std::bad_alloc&) {
        LemmPars::ResetEngine(); // gives the memory back
        outcome.messages = {};
        outcome.rows = {};
        outcome.builtIns = {};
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
    for (std::size_t index = LemmPars::FirstListedVar; index < LemmPars::Vars.size(); ++index)
        rows->push_back(RowOf(LemmPars::Vars[index]));
    if (rows->empty())
        rows->emplace_back();
    return rows;
}
