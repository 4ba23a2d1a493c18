// libFuzzer target: any bytes, as a worksheet text, must end as messages, a
// failure answer or the overflow error, and leave the engine consistent.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "engine/LemmPars.h"
#include "projectfile/ProjectLineBreaks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (LemmPars::InitializeEngine(), true);
    (void)started;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte also chooses how the text reaches the engine.
    const std::uint8_t choice = size ? data[0] : 0;
    if (choice & 1)
        NormalizeProjectLineBreaks(text);
    LemmPars::DecimalSeparator = (choice & 2) ? ',' : '.';
    try {
        const bool translated = LemmPars::Translate(text);
        if (translated != LemmPars::Messages.empty() || LemmPars::MessageSpans.size() != LemmPars::Messages.size())
            __builtin_trap();
        // Every position a message names lies in 1 ... length + 2.
        const auto last = static_cast<std::int32_t>(text.size()) + 2;
        for (const LemmPars::TSpan& span : LemmPars::MessageSpans)
            if (span.First != 0 && (span.First < 1 || span.Last < span.First || span.Last > last))
                __builtin_trap();
        // PI and E first, and no name twice.
        if (LemmPars::Vars.size() < 2 || LemmPars::Vars[0].Name != "PI" || LemmPars::Vars[1].Name != "E")
            __builtin_trap();
        std::set<std::string> names;
        for (const LemmPars::TData& entry : LemmPars::Vars)
            if (!names.insert(entry.Name).second)
                __builtin_trap();
        double result = 0;
        if (translated && LemmPars::Evaluate(result))
            for (const LemmPars::TData& entry : LemmPars::Vars)
                if (LemmPars::NumberToText(entry.Value) == "NAN" || !std::isfinite(entry.Value))
                    __builtin_trap();
    } catch (const LemmPars::EEngineError&) {
        // a literal beyond the 64-bit range
    }
    return 0;
}
