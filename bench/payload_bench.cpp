// The complete sample return read by the form's kXML reader, formally checked
// against the form's field table and written back by its kXML writer, and
// read and validated by the validator's checkAll (formal check and all 204
// rules), beside a bare Xerces SAX parse of the same bytes; prints the times
// and their ratios to the parse.

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comp/olvakrv2/data/KRVRabeDaten.h"
#include "generated/KRValidator_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "runtime/checks/CheckCommand.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/execution/ErgebnisFacade.h"
#include "runtime/execution/ILogger.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/xml/IXMLReader.h"
#include "runtime/xml/IXMLWriter.h"

namespace {

using namespace dravelrules_51_0;
namespace xc = XERCES_CPP_NAMESPACE;

// Loaded once; the returned reference stays valid for the whole run, which lets the bare parse
// below read the bytes in place.
const std::string& beispiel() {
  static const std::string text = [] {
    std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/USt2A_2022_vollstaendig.xml", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

const olva_q71_2022::Meta_olva_q71_2022& meta() {
  return dynamic_cast<const olva_q71_2022::Meta_olva_q71_2022&>(*olva_q71_2022::Meta_olva_q71_2022::getInstance());
}

// Times one full pass: read, formal check and write. Reader, writer and text are fetched before
// the loop, while the stores, the logger and the result are built and destroyed in each iteration
// and so count in the time.
void ReadCheckWrite(benchmark::State& state) {
  const auto* reader = boost::any_cast<const IXMLReader*>(meta().getWert(KEY_XMLReader));
  const auto* writer = boost::any_cast<const IXMLWriter*>(meta().getWert(KEY_XMLWriter));
  const std::string& nutzdaten = beispiel();
  for (auto _ : state) {
    olva::krv2::KrvSteuerungsInformation steuerung;
    DatenImpl daten;
    std::vector<XMLReadError> fehler;
    reader->read(nutzdaten, XMLReadTargets{&steuerung, &daten, nullptr, nullptr, nullptr}, nullptr, fehler);
    LoggerImpl logger;
    CheckCommand pruefung(nullptr, meta().getMetaDataValidierung(), logger, daten);
    ErgebnisFacade ergebnis;
    pruefung.checkFormal(ergebnis);
    std::string out;
    writer->write(out, daten, nullptr, nullptr, XMLWriterModus(), nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  // The size is cast to a signed type first, so the product with the signed iteration count stays
  // signed.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nutzdaten.size()));
}

// Validator, mode and logger serve all iterations. Data, read errors and result are fresh in each
// one, so that nothing found in one pass adds to the next.
void ReadCheckAll(benchmark::State& state) {
  const auto* reader = boost::any_cast<const IXMLReader*>(meta().getWert(KEY_XMLReader));
  const std::string& nutzdaten = beispiel();
  olva_q71_2022::KRValidator_olva_q71_2022 validator;
  ValidierungsModus modus;
  modus.regelart = 3;
  LoggerImpl logger;
  for (auto _ : state) {
    olva::krv2::KrvSteuerungsInformation steuerung;
    DatenImpl daten;
    std::vector<XMLReadError> fehler;
    reader->read(nutzdaten, XMLReadTargets{&steuerung, &daten, nullptr, nullptr, nullptr}, nullptr, fehler);
    ErgebnisFacade ergebnis;
    validator.checkAll(&daten, {}, &ergebnis, &modus, &logger);
    benchmark::DoNotOptimize(ergebnis.getAnzahl());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nutzdaten.size()));
}

// The baseline for the ratios: one parser, set up once and reused, with validation and external
// DTDs off. DefaultHandler does nothing with the content it is given, so the time is that of
// parsing and of empty callbacks.
void BareSaxParse(benchmark::State& state) {
  const std::string& nutzdaten = beispiel();
  std::unique_ptr<xc::SAX2XMLReader> parser(xc::XMLReaderFactory::createXMLReader());
  parser->setFeature(xc::XMLUni::fgSAX2CoreValidation, false);
  parser->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
  parser->setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
  xc::DefaultHandler handler;
  parser->setContentHandler(&handler);
  // DefaultHandler throws on a fatal error, so a malformed sample ends the run instead of being
  // timed as a short parse.
  parser->setErrorHandler(&handler);
  for (auto _ : state) {
    // The final false leaves the buffer with its owner, the static string; the source must not
    // delete it. The source itself is made anew for each parse.
    xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(nutzdaten.data()), nutzdaten.size(), "beispiel",
                                 false);
    parser->parse(quelle);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(nutzdaten.size()));
}

BENCHMARK(ReadCheckWrite);
BENCHMARK(ReadCheckAll);
BENCHMARK(BareSaxParse);

// Keeps the real time per iteration of each run for the closing ratio.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // A name reported again replaces its earlier time, so with several repetitions the last one
    // counts.
    for (const Run& run : runs) zeiten[run.benchmark_name()] = run.GetAdjustedRealTime();
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> zeiten;
};

}  // namespace

// A main of its own is needed to pass in the reporter, whose times are compared once all runs are
// over. The reporter has to live until the ratios are printed.
int main(int argc, char** argv) {
  xc::XMLPlatformUtils::Initialize();
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto sax = reporter.zeiten.find("BareSaxParse");
  // A filter on the command line may leave out the baseline; without it, or with a time of zero,
  // there is nothing to divide by.
  if (sax != reporter.zeiten.end() && sax->second > 0) {
    // The first text of each pair has to equal the name of a registered function. One that is not
    // found, through a filter or a renaming, is skipped without a message.
    for (const auto& [name, text] : {std::pair<const char*, const char*>{"ReadCheckWrite", "read, check and write"},
                                     std::pair<const char*, const char*>{"ReadCheckAll", "read and checkAll"}}) {
      const auto lauf = reporter.zeiten.find(name);
      if (lauf == reporter.zeiten.end()) continue;
      // Times come in nanoseconds by default and are divided by 1000 for microseconds. 250000
      // against a baseline of 50000 prints 250.0 us, 50.0 us and ratio 5.00.
      std::printf("%s: %.1f us, bare SAX parse: %.1f us, ratio %.2f\n", text, lauf->second / 1000.0,
                  sax->second / 1000.0, lauf->second / sax->second);
    }
  }
  benchmark::Shutdown();
  // The benchmark functions have returned by now, so the bare parser, a local of one of them, is
  // destroyed before the library shuts down.
  xc::XMLPlatformUtils::Terminate();
  return 0;
}
