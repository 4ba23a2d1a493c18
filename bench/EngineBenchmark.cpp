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

void Prepare(benchmark::State& state, const std::string& text)
{
    LemmPars::InitializeEngine();
    LemmPars::DecimalSeparator = '.';
    if (!LemmPars::Translate(text))
        state.SkipWithError("the generated worksheet does not translate");
    state.counters["statements"] = static_cast<double>(state.range(0));
}

void Finish(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    LemmPars::FinalizeEngine();
}

void BM_Translate(benchmark::State& state)
{
    const std::string& text = Worksheet(state.range(0), state.range(1));
    Prepare(state, text);
    for (auto _ : state)
        benchmark::DoNotOptimize(LemmPars::Translate(text));
    Finish(state, text);
}

void BM_Evaluate(benchmark::State& state)
{
    const std::string& text = Worksheet(state.range(0), state.range(1));
    Prepare(state, text);
    double result = 0;
    for (auto _ : state)
        if (!LemmPars::Evaluate(result))
            state.SkipWithError("the generated worksheet does not evaluate");
    Finish(state, text);
}

void BM_TranslateAndEvaluate(benchmark::State& state)
{
    const std::string& text = Worksheet(state.range(0), state.range(1));
    Prepare(state, text);
    double result = 0;
    for (auto _ : state)
        if (!LemmPars::Translate(text) || !LemmPars::Evaluate(result))
            state.SkipWithError("the generated worksheet does not run");
    Finish(state, text);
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
