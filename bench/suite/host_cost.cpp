// The substitute host's own cost, printed as one JSON line:
//
//   krv_bench_host threads PLUGIN FILE RUNS THREADS
//     RUNS read+process+write of the transfer document on each of THREADS
//     threads (one service each), through the host's API with a log file
//     (/dev/null) at the default level; answers the returns and the process's
//     CPU seconds.
//   krv_bench_host findings PLUGIN FILE RUNS
//     RUNS checks of the document as the program checks it, each followed by
//     its text and JSON report, after one run that warms up. The check happens inside
//     krv_bench_host_checking, the reports inside krv_bench_host_text and
//     krv_bench_host_json, so that callgrind --toggle-collect=<one of them>
//     counts that part alone.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "bench/suite/SuiteCases.h"
#include "host/api/PluginLoader.h"
#include "host/api/SubstituteHost.h"
#include "host/cli/DocumentCheck.h"
#include "host/cli/PluginFormFields.h"
#include "host/cli/Reports.h"

namespace {

using namespace olva::subhost;
namespace iface = olva::plugin2::iface;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The plug-in loaded and initialised as the program does it.
struct LoadedService {
  explicit LoadedService(const std::string& path) : plugin(path) {
    if (!plugin.initialize(registry)) throw std::runtime_error("the plug-in did not initialise");
    registration = registry.find(iface::kServiceDataProcessing);
    if (registration == nullptr) throw std::runtime_error("the plug-in has no data-processing service");
  }
  std::unique_ptr<iface::IDravelDataProcessingService> create() {
    auto service = plugin.createService<iface::IDravelDataProcessingService>(registration->getterName);
    if (!service) throw std::runtime_error("the data-processing service was not created");
    return service;
  }
  LoadedPlugin plugin;
  PluginRegistry registry;
  const Registration* registration = nullptr;
};

int threads(const std::string& pluginPath, const std::string& file, long runs, long threadCount) {
  // Level 2 and up to the log file, as a host keeps its log; none on the terminal.
  SubstituteHost::instance().log().setFile("/dev/null");
  SubstituteHost::instance().log().setConsoleLevel(HostLog::kConsoleOff);
  LoadedService loaded(pluginPath);
  const std::string transfer = krv_bench::readFile(file);
  std::vector<std::unique_ptr<iface::IDravelDataProcessingService>> services;
  for (long i = 0; i < threadCount; ++i) services.push_back(loaded.create());
  const auto check = [&](iface::IDravelDataProcessingService& service) {
    TransferData request(transfer, RequestOptions{});
    ResultCollector results;
    int code = service.read(&request, 0);
    if (code == 0) code = service.process(&request, &SubstituteHost::instance().definitionen(), &results);
    if (code == 0 || code == 610001002 || code == 610001003) code = service.write(&request, 0, 0);
    return code;
  };
  for (auto& service : services) check(*service);  // warm-up: meta data, rule set, kept readers

  std::vector<int> failures(static_cast<std::size_t>(threadCount), 0);
  const double before = cpuSeconds();
  std::vector<std::thread> workers;
  for (long t = 0; t < threadCount; ++t) {
    workers.emplace_back([&, t] {
      for (long i = 0; i < runs; ++i)
        if (check(*services[static_cast<std::size_t>(t)]) != 0) ++failures[static_cast<std::size_t>(t)];
    });
  }
  for (std::thread& worker : workers) worker.join();
  const double cpu = cpuSeconds() - before;
  int failed = 0;
  for (int f : failures) failed += f;
  for (auto& service : services) service.reset();
  std::printf("{\"threads\": %ld, \"returns\": %ld, \"cpu_s\": %.6f, \"failed\": %d}\n", threadCount,
              runs * threadCount, cpu, failed);
  return 0;
}

// Discards what is written, as a terminal that keeps nothing would.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" {
__attribute__((noinline)) void krv_bench_host_checking(const CheckContext* context, const std::string* file,
                                                       DocumentResult* result) {
  *result = checkDocument(*context, *file);
}

// The text report, as the program prints it by default.
__attribute__((noinline)) void krv_bench_host_text(std::vector<DocumentReport>* documents, DocumentResult* result,
                                                   const FieldRenderer* renderer, std::ostream* out) {
  documents->emplace_back(std::move(*result), *renderer);
  printDocument(documents->back(), *out);
}

// The JSON report of --json.
__attribute__((noinline)) std::size_t krv_bench_host_json(const std::vector<DocumentReport>* documents) {
  std::size_t bytes = 0;
  writeJsonReport(*documents, documents->back().result.exitCode(),
                  [&bytes](std::string_view piece) { bytes += piece.size(); });
  return bytes;
}
}

namespace {

int findings(const std::string& pluginPath, const std::string& file, long runs) {
  SubstituteHost::instance().log().setConsoleLevel(HostLog::kConsoleOff);
  LoadedService loaded(pluginPath);
  const auto service = loaded.create();
  const std::unique_ptr<FormFields> form = openPluginFormFields(loaded.plugin, loaded.registry);
  if (!form) throw std::runtime_error("the plug-in exports no form meta data");
  const Options options;
  DiscardingBuffer discarding;
  std::ostream out(&discarding);
  std::size_t count = 0;
  for (long i = 0; i < runs + 1; ++i) {
    RunOutputs outputs;
    const CheckContext context{*service, options, outputs};
    // A renderer of its own, as the program has one per run: nothing rendered before is kept.
    const FieldRenderer renderer(*form);
    std::vector<DocumentReport> documents;
    DocumentResult result;
    // The first run warms up (meta data, rule set, kept readers) outside the counted functions.
    if (i == 0) {
      result = checkDocument(context, file);
      documents.emplace_back(std::move(result), renderer);
      printDocument(documents.back(), out);
      continue;
    }
    krv_bench_host_checking(&context, &file, &result);
    count = result.results.findings().size();
    krv_bench_host_text(&documents, &result, &renderer, &out);
    krv_bench_host_json(&documents);
  }
  std::printf("{\"runs\": %ld, \"findings\": %zu}\n", runs, count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "threads" && argc == 6) || (mode == "findings" && argc == 5))) {
    std::fprintf(stderr, "usage: %s threads PLUGIN FILE RUNS THREADS | findings PLUGIN FILE RUNS\n", argv[0]);
    return 64;
  }
  const long runs = std::atol(argv[4]);
  const long threadCount = mode == "threads" ? std::atol(argv[5]) : 1;
  if (runs < 1 || threadCount < 1) {
    std::fprintf(stderr, "RUNS and THREADS must be at least 1\n");
    return 64;
  }
  int status = 0;
  xercesc::XMLPlatformUtils::Initialize();
  try {
    status = mode == "threads" ? threads(argv[2], argv[3], runs, threadCount) : findings(argv[2], argv[3], runs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "krv_bench_host: %s\n", e.what());
    status = 1;
  }
  xercesc::XMLPlatformUtils::Terminate();
  return status;
}
