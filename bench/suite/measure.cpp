// Runs one measured path N times after a number of warm-up runs and prints
// one JSON line: the heap allocations per run and the wall time of the runs.
// The runs happen inside krv_bench_measured, so that
//   valgrind --tool=callgrind --toggle-collect=krv_bench_measured
// counts the instructions of exactly those runs.
//
//   krv_bench_measure parse|validate|pipeline|libxml FILE [RUNS [WARMUPS]]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "bench/suite/SuiteCases.h"

// Every allocation of the process goes through these; they count while the
// measured runs are going on.
namespace {
bool zaehlen = false;
unsigned long long allokationen = 0;
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
  if (zaehlen) ++allokationen;
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  if (zaehlen) ++allokationen;
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  if (zaehlen) ++allokationen;
  return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
  if (zaehlen) ++allokationen;
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) { return memalign(alignment, n); }
int posix_memalign(void** p, std::size_t alignment, std::size_t n) {
  *p = memalign(alignment, n);
  return *p == nullptr ? 12 /* ENOMEM */ : 0;
}
void free(void* p) { __libc_free(p); }

__attribute__((noinline)) int krv_bench_measured(const std::function<int()>* lauf, long runs) {
  int ergebnis = 0;
  zaehlen = true;
  for (long i = 0; i < runs; ++i) ergebnis = (*lauf)();
  zaehlen = false;
  return ergebnis;
}
}

namespace {

using namespace krv_bench;

int measure(const std::string& was, const std::string& datei, long runs, long warmups) {
  const std::string text = readFile(datei);
  std::function<int()> lauf;
  std::unique_ptr<BareSaxParse> parse;
  std::unique_ptr<ValidatorPath> validate;
  std::unique_ptr<Pipeline> pipeline;
  std::unique_ptr<LibxmlSchemaValidation> libxml;
  const auto beginn = std::chrono::steady_clock::now();
  if (was == "parse") {
    parse = std::make_unique<BareSaxParse>(text);
    lauf = [&] {
      parse->run();
      return 0;
    };
  } else if (was == "validate") {
    validate = std::make_unique<ValidatorPath>(text);
    lauf = [&] { return validate->run(); };
  } else if (was == "pipeline") {
    pipeline = std::make_unique<Pipeline>(KRV_PLUGIN, text);
    lauf = [&] { return pipeline->run(); };
  } else if (was == "libxml") {
    libxml = std::make_unique<LibxmlSchemaValidation>(sourcePath(kPayloadSchema), text);
    lauf = [&] { return libxml->run(); };
  } else {
    std::fprintf(stderr, "unknown path %s\n", was.c_str());
    return 64;
  }
  const auto geladen = std::chrono::steady_clock::now();
  for (long i = 0; i < warmups; ++i) lauf();
  rusage vorher{};
  getrusage(RUSAGE_SELF, &vorher);
  const auto start = std::chrono::steady_clock::now();
  const int ergebnis = krv_bench_measured(&lauf, runs);
  const auto ende = std::chrono::steady_clock::now();
  rusage nachher{};
  getrusage(RUSAGE_SELF, &nachher);
  auto us = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
  std::printf("{\"path\": \"%s\", \"runs\": %ld, \"warmups\": %ld, \"result\": %d, \"allocations\": %.1f, "
              "\"setup_us\": %.1f, \"run_us\": %.1f, \"page_faults\": %.1f}\n",
              was.c_str(), runs, warmups, ergebnis, static_cast<double>(allokationen) / static_cast<double>(runs),
              us(geladen - beginn), us(ende - start) / static_cast<double>(runs),
              static_cast<double>(nachher.ru_minflt - vorher.ru_minflt) / static_cast<double>(runs));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s parse|validate|pipeline|libxml FILE [RUNS [WARMUPS]]\n", argv[0]);
    return 64;
  }
  const long runs = argc > 3 ? std::atol(argv[3]) : 10;
  const long warmups = argc > 4 ? std::atol(argv[4]) : 2;
  if (runs < 1 || warmups < 0) {
    std::fprintf(stderr, "RUNS must be at least 1, WARMUPS at least 0\n");
    return 64;
  }
  int status = 0;
  xercesc::XMLPlatformUtils::Initialize();
  try {
    status = measure(argv[1], argv[2], runs, warmups);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "krv_bench_measure: %s\n", e.what());
    status = 1;
  }
  xercesc::XMLPlatformUtils::Terminate();
  return status;
}
