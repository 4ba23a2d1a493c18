/*
 * Keeps one run's results and indexes them by name on first request; set empties the index so that
 * the next request rebuilds it.
 */
#include "window/editor/LastRun.h"

void TLastRun::set(std::shared_ptr<const TResultRows> runRows, TResultRows runBuiltIns, quint64 edition)
{
    rows = std::move(runRows);
    builtIns = std::move(runBuiltIns);
    textEdition = edition;
    index.clear();
}

const std::unordered_map<std::string, std::string>& TLastRun::values()
{
    if (index.empty() && rows) {
        // emplace keeps a name's first value, so built-ins win over rows.
        for (const TResultRows* listed : {static_cast<const TResultRows*>(&builtIns), rows.get()})
            for (const TResultRow& row : *listed)
                if (!row.name.empty())
                    index.emplace(row.name, row.value);
    }
    return index;
}
