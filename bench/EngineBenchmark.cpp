// Translation and evaluation speed on generated worksheets, apart and together.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <utility>

#include "LemmPars.h"
#include "WorksheetGenerator.h"

namespace {

const std::string& Worksheet(std::size_t statements, std::size_t distinctNames)
{
    static std::map<std::pair<std::size_t, std::size_t>, std::string> made;
    auto [entry, fresh] = made.try_emplace({statements, distinctNames});
    if (fresh)
        entry->second = GenerateWorksheet(statements, distinctNames);
    return entry->second;
}

// Times `step` (text -> whether it ran) on the worksheet that the benchmark's
// arguments name, after one translation that Evaluate can run.
template <typename Step>
void Measure(benchmark::State& state, Step step)
{
    const std::string& text = Worksheet(state.range(0), state.range(1));
    LemmPars::InitializeEngine();
    LemmPars::DecimalSeparator = '.';
    if (!LemmPars::Translate(text))
        state.SkipWithError("the generated worksheet does not translate");
    for (auto _ : state)
        if (!step(text))
            state.SkipWithError("the generated worksheet does not run");
    state.counters["statements"] = static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    LemmPars::FinalizeEngine();
}

bool Evaluates()
{
    double result = 0;
    return LemmPars::Evaluate(result);
}

void BM_Translate(benchmark::State& state)
{
    Measure(state, [](const std::string& text) { return LemmPars::Translate(text); });
}

void BM_Evaluate(benchmark::State& state)
{
    Measure(state, [](const std::string&) { return Evaluates(); });
}

void BM_TranslateAndEvaluate(benchmark::State& state)
{
    Measure(state, [](const std::string& text) { return LemmPars::Translate(text) && Evaluates(); });
}

// {statements, distinct names}
void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const std::int64_t names : {1000, 100000})
        for (const std::int64_t statements : {100000, 1000000})
            benchmark->Args({statements, names});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Translate)->Apply(Sizes);
BENCHMARK(BM_Evaluate)->Apply(Sizes);
BENCHMARK(BM_TranslateAndEvaluate)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
