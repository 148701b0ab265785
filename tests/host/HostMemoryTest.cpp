// The substitute host's memory over documents with tens of thousands of
// findings, counted in heap bytes (HeapMeter), not timed: a finding is kept in
// a few dozen bytes, and a whole run with JSON report and enriched output
// needs at most 20 times the document.
#include <gtest/gtest.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "host/api/ResultCollector.h"
#include "host/cli/Run.h"
#include "tests/fixtures/DenseTransfer.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/fixtures/TempDir.h"
#include "tests/frame/HeapMeter.h"

namespace {

using olva::subhost::ResultCollector;

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t written = 0;

 protected:
  int overflow(int c) override {
    ++written;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    written += static_cast<std::size_t>(n);
    return n;
  }
};

TEST(HostMemory, AFindingIsKeptInAFewDozenBytes) {
  constexpr int kFindings = 30000;
  const HeapMeter meter;
  ResultCollector collector;
  for (int i = 0; i < kFindings; ++i) {
    // What the plug-in reports for each field of a business beyond the 99th.
    const std::string business = std::to_string(100 + i / 4);
    const std::string feld = "E330020" + std::to_string(1 + i % 4);
    const std::string pfad = "/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[" + business + "]/" + feld + "[1]";
    collector.addFormalFinding("USt-2022-0001", pfad, feld, "1", "1", {}, "", "1", "formalePruefung",
                               "zuGrosseKontextnummer",
                               "Die Instanznummer für Kontext '/FV/Aufst_aller_vertr_Unt/Einz' wurde mit " + business +
                                   " spezifiziert, es sind aber maximal 99 erlaubt.");
  }
  ASSERT_EQ(collector.findings().size(), static_cast<std::size_t>(kFindings));
  const double perFinding = static_cast<double>(meter.current()) / kFindings;
  EXPECT_LE(perFinding, 64.0) << "bytes per finding";
  EXPECT_EQ(collector.findings()[kFindings - 1].feld, "/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[7599]/E3300204[1]");
}

class HostRunMemory : public SubstituteHostTest {
 protected:
  void SetUp() override {
    SubstituteHostTest::SetUp();
    host().log().takeRecording();
  }
};

TEST_F(HostRunMemory, ARunWithJsonReportAndEnrichedOutputNeedsAtMostTwentyTimesTheDocument) {
  TempDir dir;
  olva::subhost::Options options;
  options.plugin = KRV_PLUGIN;
  options.assignments = {{"host.log.datei=/dev/null", "--set"}};
  options.jsonReport = dir.path("bericht.json");
  options.output = dir.path("aus.xml");
  CountingBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  // The first run builds what the plug-in keeps for all later ones.
  options.transfers = {dir.file("klein.xml", sampleWithBusinesses(120))};
  ASSERT_EQ(olva::subhost::run(options, out, err), 1);

  constexpr int kBusinesses = 5000;
  constexpr std::size_t kFindings = 4 * (kBusinesses - 99);  // each field of a business beyond the 99th
  const std::string document = sampleWithBusinesses(kBusinesses);
  options.transfers = {dir.file("dicht.xml", document)};
  buffer.written = 0;
  const HeapMeter meter;
  EXPECT_EQ(olva::subhost::run(options, out, err), 1);
  const double ratio = static_cast<double>(meter.peak()) / static_cast<double>(document.size());
  EXPECT_LE(ratio, 20.0) << "peak " << meter.peak() << " bytes for a document of " << document.size() << " bytes";
  std::cout << "peak " << meter.peak() << " bytes for a document of " << document.size() << " bytes: " << ratio
            << " times\n";
  EXPECT_GT(buffer.written, kFindings * 100);  // a line per finding
  EXPECT_GT(readWhole(options.jsonReport).size(), kFindings * 500);
  EXPECT_GT(readWhole(options.output).size(), document.size() / 2);
}

}  // namespace
