// Wall-clock benchmarks of the speed goals: the bare parses, the validator
// path, the libxml2 schema reference and the whole pipeline through the
// loaded plug-in, each on the shipped samples. scripts/bench takes its wall
// ratios from the interleaved rounds of krv_bench_measure; run this one with
// --benchmark_enable_random_interleaving and repetitions for the same.

#include <benchmark/benchmark.h>

#include "bench/XercesBenchmarkMain.h"
#include "bench/suite/SuiteCases.h"

namespace {

using namespace krv_bench;

template <class Case>
void laufe(benchmark::State& state, Case& fall, std::size_t bytes) {
  fall.run();  // warm-up: meta data, rule set and caches
  fall.run();
  for (auto _ : state) benchmark::DoNotOptimize(fall.run());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// A bare parse answers nothing.
template <class BareParse>
struct Parse {
  BareParse parse;
  int run() {
    parse.run();
    return 0;
  }
};

void BarePayloadParseSample(benchmark::State& state) {
  const std::string text = readFile(sourcePath(kSamplePayload));
  Parse<BarePayloadParse> fall{BarePayloadParse(text)};
  laufe(state, fall, text.size());
}

void ValidatorPathSample(benchmark::State& state) {
  const std::string text = readFile(sourcePath(kSamplePayload));
  ValidatorPath fall(text);
  laufe(state, fall, text.size());
}

void LibxmlSchemaValidationSample(benchmark::State& state) {
  const std::string text = readFile(sourcePath(kSamplePayload));
  LibxmlSchemaValidation fall(sourcePath(kPayloadSchema), text);
  if (fall.run() != 0) state.SkipWithError("the sample is not valid under the schema");
  laufe(state, fall, text.size());
}

void BareTransferParseSample(benchmark::State& state) {
  const std::string text = readFile(sourcePath(kSampleTransfer));
  Parse<BareTransferParse> fall{BareTransferParse(text)};
  laufe(state, fall, text.size());
}

void PipelineSample(benchmark::State& state) {
  const std::string text = readFile(sourcePath(kSampleTransfer));
  Pipeline fall(KRV_PLUGIN, text);
  if (fall.run() != 0) state.SkipWithError("the sample did not check cleanly");
  laufe(state, fall, text.size());
}

BENCHMARK(BarePayloadParseSample);
BENCHMARK(ValidatorPathSample);
BENCHMARK(LibxmlSchemaValidationSample);
BENCHMARK(BareTransferParseSample);
BENCHMARK(PipelineSample);

}  // namespace

KRV_XERCES_BENCHMARK_MAIN()
