// The whole check of the complete sample transfer document through the
// plug-in's data-processing service (read, process, write), beside a bare
// SAX parse of the same document.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/ustq71/DataProcessingService.h"
#include "comp/olvakrv2/ustq71/ValidatorInstance.h"
#include "host/api/ResultCollector.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"

namespace {

using namespace olva;

// The file is read on the first call and kept in a function-local static, so later calls return
// the same string and pointers into it stay valid during the parses below. A file that cannot be
// opened gives an empty string, not an exception.
const std::string& transfer() {
  static const std::string text = [] {
    std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/Transfer_USt2A_2022_vollstaendig.xml", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }();
  return text;
}

void BM_WholeCheckOfTheSample(benchmark::State& state) {
  subhost::SubstituteHost::instance().log().setFile("/dev/null");
  // Constructed once ahead of the loop, so its set-up cost is not timed and the iterations share
  // one service.
  ustq71::UStQ71DataProcessingService service(&ustq71::getValidatorInstance(), nullptr, 0, 0,
                                              krv2::PROCESSING_INFO_LIST, new subhost::HostHandle);
  for (auto _ : state) {
    // Request and results are new in each iteration, so none starts with the findings or output of
    // the one before. Building and destroying them is part of the measured time.
    subhost::TransferData request(transfer(), subhost::RequestOptions{});
    subhost::ResultCollector results;
    const int read = service.read(&request, 0);
    const int processed = service.process(&request, &subhost::SubstituteHost::instance().definitionen(), &results);
    const int written = service.write(&request, 0, 0);
    // Any nonzero code counts as a failure, so the sample must pass without errors and without
    // hints, which process also reports through a nonzero code.
    if (read != 0 || processed != 0 || written != 0) state.SkipWithError("the sample did not check cleanly");
    benchmark::DoNotOptimize(request.writtenXml().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * transfer().size()));
}
BENCHMARK(BM_WholeCheckOfTheSample);

void BM_BareSaxParseOfTheSample(benchmark::State& state) {
  std::unique_ptr<xercesc::SAX2XMLReader> parser(xercesc::XMLReaderFactory::createXMLReader());
  xercesc::DefaultHandler handler;
  parser->setContentHandler(&handler);
  parser->setErrorHandler(&handler);
  for (auto _ : state) {
    // The final false leaves the bytes owned by the static string. Only the source is made anew
    // per pass; parser and handler are reused.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(transfer().data()), transfer().size(),
                                      "transfer", false);
    parser->parse(source);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * transfer().size()));
}
BENCHMARK(BM_BareSaxParseOfTheSample);

}  // namespace

int main(int argc, char** argv) {
  // Xerces-C++ must be initialised before a parser is created and terminated only after the
  // benchmarks have ended. BENCHMARK_MAIN would not make these two calls.
  xercesc::XMLPlatformUtils::Initialize();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  xercesc::XMLPlatformUtils::Terminate();
  return 0;
}
