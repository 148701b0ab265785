// Runs measured paths and prints one JSON line.
//
//   krv_bench_measure PATH FILE [RUNS [WARMUPS]]
// runs one path N times after a number of warm-up runs: the heap allocations
// per run and the wall time of the runs. The runs happen inside
// krv_bench_measured, so that
//   valgrind --tool=callgrind --toggle-collect=krv_bench_measured
// counts the instructions of exactly those runs.
//
//   krv_bench_measure interleave ROUNDS RUNS PATH FILE [PATH FILE ...]
// sets every path up, warms each up, then runs them in turn, round by round
// (each round starting at the next path), RUNS runs per path and round: the
// wall time per run of each path in each round, so that ratios are taken
// between runs that saw the same machine.
//
// PATH: parse-payload, parse-transfer, validate, pipeline, libxml.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "bench/suite/SuiteCases.h"

// Every allocation of the process goes through these; they count while the
// measured runs are going on.
namespace {
bool counting = false;
// Keeps the answers of interleaved runs observable.
volatile int observed = 0;
unsigned long long allocationCount = 0;
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
  if (counting) ++allocationCount;
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  if (counting) ++allocationCount;
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  if (counting) ++allocationCount;
  return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
  if (counting) ++allocationCount;
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) { return memalign(alignment, n); }
int posix_memalign(void** p, std::size_t alignment, std::size_t n) {
  *p = memalign(alignment, n);
  return *p == nullptr ? 12 /* ENOMEM */ : 0;
}
void free(void* p) { __libc_free(p); }

__attribute__((noinline)) int krv_bench_measured(const std::function<int()>* work, long runs) {
  int result = 0;
  counting = true;
  for (long i = 0; i < runs; ++i) result = (*work)();
  counting = false;
  return result;
}
}

namespace {

using namespace krv_bench;

double microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// One path set up on the document: a run answers the path's result.
std::function<int()> makePath(const std::string& which, const std::string& text) {
  if (which == "parse-payload") {
    auto parse = std::make_shared<BarePayloadParse>(text);
    return [parse] {
      parse->run();
      return 0;
    };
  }
  if (which == "parse-transfer") {
    auto parse = std::make_shared<BareTransferParse>(text);
    return [parse] {
      parse->run();
      return 0;
    };
  }
  if (which == "validate") {
    auto validate = std::make_shared<ValidatorPath>(text);
    return [validate] { return validate->run(); };
  }
  if (which == "pipeline") {
    auto pipeline = std::make_shared<Pipeline>(KRV_PLUGIN, text);
    return [pipeline] { return pipeline->run(); };
  }
  if (which == "libxml") {
    auto libxml = std::make_shared<LibxmlSchemaValidation>(sourcePath(kPayloadSchema), text);
    return [libxml] { return libxml->run(); };
  }
  throw std::invalid_argument("unknown path " + which);
}

int measure(const std::string& which, const std::string& file, long runs, long warmups) {
  const std::string text = readFile(file);
  const auto begin = std::chrono::steady_clock::now();
  const std::function<int()> work = makePath(which, text);
  const auto loaded = std::chrono::steady_clock::now();
  for (long i = 0; i < warmups; ++i) work();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  const int result = krv_bench_measured(&work, runs);
  const auto end = std::chrono::steady_clock::now();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  std::printf("{\"path\": \"%s\", \"runs\": %ld, \"warmups\": %ld, \"result\": %d, \"allocations\": %.1f, "
              "\"setup_us\": %.1f, \"run_us\": %.1f, \"page_faults\": %.1f}\n",
              which.c_str(), runs, warmups, result, static_cast<double>(allocationCount) / static_cast<double>(runs),
              microseconds(loaded - begin), microseconds(end - start) / static_cast<double>(runs),
              static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(runs));
  return 0;
}

int interleave(long rounds, long runs, const std::vector<std::pair<std::string, std::string>>& paths) {
  std::vector<std::function<int()>> works;
  for (const auto& [which, file] : paths) {
    works.push_back(makePath(which, readFile(file)));
    works.back()();  // warm-up: meta data, rule set, kept readers and caches
    works.back()();
  }
  const std::size_t n = works.size();
  std::vector<std::vector<double>> times(static_cast<std::size_t>(rounds), std::vector<double>(n));
  for (long turn = 0; turn < rounds; ++turn) {
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (static_cast<std::size_t>(turn) + k) % n;
      const auto start = std::chrono::steady_clock::now();
      for (long j = 0; j < runs; ++j) observed = works[i]();
      times[static_cast<std::size_t>(turn)][i] =
          microseconds(std::chrono::steady_clock::now() - start) / static_cast<double>(runs);
    }
  }
  std::printf("{\"paths\": [");
  for (std::size_t i = 0; i < n; ++i) std::printf("%s\"%s\"", i ? ", " : "", paths[i].first.c_str());
  std::printf("], \"rounds_us\": [");
  for (std::size_t r = 0; r < times.size(); ++r) {
    std::printf("%s[", r ? ", " : "");
    for (std::size_t i = 0; i < n; ++i) std::printf("%s%.3f", i ? ", " : "", times[r][i]);
    std::printf("]");
  }
  std::printf("]}\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool interleaved = argc > 1 && std::string(argv[1]) == "interleave";
  if (argc < 3 || (interleaved && (argc < 6 || (argc - 4) % 2 != 0))) {
    std::fprintf(stderr,
                 "usage: %s PATH FILE [RUNS [WARMUPS]]\n"
                 "       %s interleave ROUNDS RUNS PATH FILE [PATH FILE ...]\n",
                 argv[0], argv[0]);
    return 64;
  }
  long runs = 0;
  long second = 0;
  if (interleaved) {
    second = std::atol(argv[2]);
    runs = std::atol(argv[3]);
  } else {
    runs = argc > 3 ? std::atol(argv[3]) : 10;
    second = argc > 4 ? std::atol(argv[4]) : 2;
  }
  if (runs < 1 || second < (interleaved ? 1 : 0)) {
    std::fprintf(stderr, "RUNS and ROUNDS must be at least 1, WARMUPS at least 0\n");
    return 64;
  }
  int status = 0;
  xercesc::XMLPlatformUtils::Initialize();
  try {
    if (interleaved) {
      std::vector<std::pair<std::string, std::string>> paths;
      for (int i = 4; i + 1 < argc; i += 2) paths.emplace_back(argv[i], argv[i + 1]);
      status = interleave(second, runs, paths);
    } else {
      status = measure(argv[1], argv[2], runs, second);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "krv_bench_measure: %s\n", e.what());
    status = 1;
  }
  xercesc::XMLPlatformUtils::Terminate();
  return status;
}
