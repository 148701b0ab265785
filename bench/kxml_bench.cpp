// Reading the complete sample payload with the form's kXML reader and writing
// its values back, as the frame does once per transfer block.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/XercesBenchmarkMain.h"
#include "generated/Meta_olva_q71_2022.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/foundation/IXMLWriter.h"
#include "testkit/KxmlTargets.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::Meta_olva_q71_2022;

// Read on the first call and kept for the whole run, so later calls return the same string without
// touching the file. Binary mode keeps the bytes as they are on disk.
const std::string& payload() {
  static const std::string text = [] {
    std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/USt2A_2022_vollstaendig.xml", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }();
  return text;
}

// The cast asks for exactly this pointer type and throws boost::bad_any_cast if the key holds
// another.
const IXMLReader& reader() {
  return *boost::any_cast<const IXMLReader*>(Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLReader));
}

const IXMLWriter& writer() {
  return *boost::any_cast<const IXMLWriter*>(Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLWriter));
}

void read(DatenImpl& daten) {
  krv_test::SteuerungsInformation steuerung;
  std::vector<XMLReadError> fehler;
  reader().read(payload(), XMLReadTargets{&steuerung, &daten, nullptr, nullptr, nullptr}, nullptr, fehler);
}

// The data store is made anew in each iteration, so its construction and destruction count in the
// time along with the parse.
void BM_ReadSamplePayload(benchmark::State& state) {
  for (auto _ : state) {
    DatenImpl daten;
    read(daten);
    benchmark::DoNotOptimize(daten);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload().size()));
}
BENCHMARK(BM_ReadSamplePayload);

// The store is filled once before the loop, so the time covers writing alone, including the growth
// of a fresh output string.
void BM_WriteSampleValues(benchmark::State& state) {
  DatenImpl daten;
  read(daten);
  for (auto _ : state) {
    std::string out;
    writer().write(out, daten, nullptr, nullptr, XMLWriterModus(), nullptr);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_WriteSampleValues);

}  // namespace

// BENCHMARK only registers the functions; they run in this main, between Xerces' Initialize and
// Terminate.
KRV_XERCES_BENCHMARK_MAIN()
