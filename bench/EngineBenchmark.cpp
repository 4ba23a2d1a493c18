// Translation and evaluation speed on generated worksheets of every shape,
// apart and together, for the engine and, beside it in the same run, the
// reference engine it must agree with (BM_Reference...). A benchmark's last
// argument is the shape, which its label names.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <tuple>

#include "bench/WorksheetGenerator.h"
#include "engine/LemmPars.h"
#include "tests/reference/ReferencePars.h"

namespace {

const std::string& Worksheet(std::size_t statements, std::size_t distinctNames, TStatementShape shape)
{
    static std::map<std::tuple<std::size_t, std::size_t, TStatementShape>, std::string> made;
    auto [entry, fresh] = made.try_emplace({statements, distinctNames, shape});
    if (fresh)
        entry->second = GenerateWorksheet(statements, distinctNames, shape);
    return entry->second;
}

// The routines of one engine, so that each benchmark runs on either.
struct Engine {
    void (*initialize)();
    void (*finalize)();
    char& decimalSeparator;
    bool (*translate)(const std::string&);
    bool (*evaluate)(double&);
};

const Engine RealEngine{LemmPars::InitializeEngine, LemmPars::FinalizeEngine, LemmPars::DecimalSeparator,
                        LemmPars::Translate, LemmPars::Evaluate};
const Engine ReferenceEngine{ReferencePars::InitializeEngine, ReferencePars::FinalizeEngine,
                             ReferencePars::DecimalSeparator, ReferencePars::Translate, ReferencePars::Evaluate};

// Times `step` (engine, text -> whether it ran) on the worksheet that the
// benchmark's arguments name, after one translation that Evaluate can run.
template <typename Step>
void Measure(benchmark::State& state, const Engine& engine, Step step)
{
    const auto shape = static_cast<TStatementShape>(state.range(2));
    const std::string& text = Worksheet(state.range(0), state.range(1), shape);
    state.SetLabel(std::string(ShapeName(shape)));
    engine.initialize();
    engine.decimalSeparator = '.';
    if (!engine.translate(text))
        state.SkipWithError("the generated worksheet does not translate");
    for (auto _ : state)
        if (!step(engine, text))
            state.SkipWithError("the generated worksheet does not run");
    state.counters["statements"] = static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    engine.finalize();
}

bool Translates(const Engine& engine, const std::string& text)
{
    return engine.translate(text);
}

bool Evaluates(const Engine& engine, const std::string&)
{
    double result = 0;
    return engine.evaluate(result);
}

bool TranslatesAndEvaluates(const Engine& engine, const std::string& text)
{
    return Translates(engine, text) && Evaluates(engine, text);
}

void BM_Translate(benchmark::State& state) { Measure(state, RealEngine, Translates); }
void BM_Evaluate(benchmark::State& state) { Measure(state, RealEngine, Evaluates); }
void BM_TranslateAndEvaluate(benchmark::State& state) { Measure(state, RealEngine, TranslatesAndEvaluates); }
// A run with the record of assignments that the window asks for, to compare with BM_TranslateAndEvaluate.
void BM_TranslateAndEvaluateRecorded(benchmark::State& state)
{
    LemmPars::RecordAssignments = true;
    Measure(state, RealEngine, TranslatesAndEvaluates);
    LemmPars::RecordAssignments = false;
}
void BM_ReferenceTranslate(benchmark::State& state) { Measure(state, ReferenceEngine, Translates); }
void BM_ReferenceEvaluate(benchmark::State& state) { Measure(state, ReferenceEngine, Evaluates); }
void BM_ReferenceTranslateAndEvaluate(benchmark::State& state)
{
    Measure(state, ReferenceEngine, TranslatesAndEvaluates);
}

// {statements, distinct names, shape}
void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const TStatementShape shape : StatementShapes())
        for (const std::int64_t names : {1000, 100000})
            for (const std::int64_t statements : {100000, 1000000})
                benchmark->Args({statements, names, static_cast<std::int64_t>(shape)});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Translate)->Apply(Sizes);
BENCHMARK(BM_ReferenceTranslate)->Apply(Sizes);
BENCHMARK(BM_Evaluate)->Apply(Sizes);
BENCHMARK(BM_ReferenceEvaluate)->Apply(Sizes);
BENCHMARK(BM_TranslateAndEvaluate)->Apply(Sizes);
BENCHMARK(BM_TranslateAndEvaluateRecorded)->Apply(Sizes);
BENCHMARK(BM_ReferenceTranslateAndEvaluate)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
