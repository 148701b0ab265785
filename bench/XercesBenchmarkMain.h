#pragma once
// main() of a benchmark that reads XML: Xerces-C++ is set up around the runs,
// as the host does for the plug-in.

#include <benchmark/benchmark.h>

#include <xercesc/util/PlatformUtils.hpp>

#define KRV_XERCES_BENCHMARK_MAIN()                  \
  int main(int argc, char** argv) {                  \
    xercesc::XMLPlatformUtils::Initialize();         \
    benchmark::Initialize(&argc, argv);              \
    benchmark::RunSpecifiedBenchmarks();             \
    benchmark::Shutdown();                           \
    xercesc::XMLPlatformUtils::Terminate();          \
    return 0;                                        \
  }
