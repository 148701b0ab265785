// Measures the plug-in's read and check of one transfer document: a warm-up
// on the sample transfer, then RUNS runs of the document inside
// krv_bench_checked, so that
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect=krv_bench_checked
// counts the instructions of exactly those runs. Prints one JSON line: the
// result code and the CPU time per run.
//
//   krv_bench_check_growth FILE [RUNS]

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "bench/suite/SuiteCases.h"

extern "C" __attribute__((noinline)) int krv_bench_checked(krv_bench::Pipeline* document, long runs) {
  int result = 0;
  for (long i = 0; i < runs; ++i) result = document->check();
  return result;
}

namespace {

using namespace krv_bench;

double cpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

int measure(const std::string& file, long runs) {
  Pipeline sample(KRV_PLUGIN, readFile(sourcePath(kSampleTransfer)));
  sample.check();
  Pipeline document(KRV_PLUGIN, readFile(file));
  const double start = cpuMicroseconds();
  const int result = krv_bench_checked(&document, runs);
  const double cpu = (cpuMicroseconds() - start) / static_cast<double>(runs);
  std::printf("{\"result\": %d, \"runs\": %ld, \"cpu_us\": %.1f}\n", result, runs, cpu);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 64;
  }
  const long runs = argc > 2 ? std::atol(argv[2]) : 1;
  if (runs < 1) {
    std::fprintf(stderr, "RUNS must be at least 1\n");
    return 64;
  }
  int status = 0;
  xercesc::XMLPlatformUtils::Initialize();
  try {
    status = measure(argv[1], runs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "krv_bench_check_growth: %s\n", e.what());
    status = 1;
  }
  xercesc::XMLPlatformUtils::Terminate();
  return status;
}
