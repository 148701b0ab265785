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
bool counting = false;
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

int measure(const std::string& which, const std::string& file, long runs, long warmups) {
  const std::string text = readFile(file);
  std::function<int()> work;
  std::unique_ptr<BareSaxParse> parse;
  std::unique_ptr<ValidatorPath> validate;
  std::unique_ptr<Pipeline> pipeline;
  std::unique_ptr<LibxmlSchemaValidation> libxml;
  const auto begin = std::chrono::steady_clock::now();
  if (which == "parse") {
    parse = std::make_unique<BareSaxParse>(text);
    work = [&] {
      parse->run();
      return 0;
    };
  } else if (which == "validate") {
    validate = std::make_unique<ValidatorPath>(text);
    work = [&] { return validate->run(); };
  } else if (which == "pipeline") {
    pipeline = std::make_unique<Pipeline>(KRV_PLUGIN, text);
    work = [&] { return pipeline->run(); };
  } else if (which == "libxml") {
    libxml = std::make_unique<LibxmlSchemaValidation>(sourcePath(kPayloadSchema), text);
    work = [&] { return libxml->run(); };
  } else {
    std::fprintf(stderr, "unknown path %s\n", which.c_str());
    return 64;
  }
  const auto loaded = std::chrono::steady_clock::now();
  for (long i = 0; i < warmups; ++i) work();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  const int result = krv_bench_measured(&work, runs);
  const auto end = std::chrono::steady_clock::now();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  auto us = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
  std::printf("{\"path\": \"%s\", \"runs\": %ld, \"warmups\": %ld, \"result\": %d, \"allocations\": %.1f, "
              "\"setup_us\": %.1f, \"run_us\": %.1f, \"page_faults\": %.1f}\n",
              which.c_str(), runs, warmups, result, static_cast<double>(allocationCount) / static_cast<double>(runs),
              us(loaded - begin), us(end - start) / static_cast<double>(runs),
              static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(runs));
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
