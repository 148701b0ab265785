/*
 * Runs whole requests through one service, from reading the document to writing its XML, and
 * measures how far the heap rises above its level at the start. The peak for a large document is
 * then set against the size of that document, and the ratio may be at most 20. A small request
 * goes first and its figure is dropped. The collector stores no findings, so their number cannot
 * swell the measurement.
 */
#include <gtest/gtest.h>

#include <string>

#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/ustq71/DataProcessingService.h"
#include "comp/olvakrv2/ustq71/ValidatorInstance.h"
#include "host/api/TransferData.h"
#include "tests/fixtures/DenseTransfer.h"
#include "tests/fixtures/DiscardingResultEntry.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/frame/HeapMeter.h"

namespace olva::krv2 {
namespace {

namespace iface = plugin2::iface;

// A host that hands the findings on as they come and keeps only their number,
// so that the heap holds what the plug-in itself holds.
class CountingCollector final : public iface::IResultCollector {
 public:
  void addHostError(const std::string&, int) override { ++findings; }
  iface::IHostResultEntry* createEntry() override { return new DiscardingResultEntry; }
  void addError(const iface::IHostResultEntry&) override { ++findings; }
  void addHint(const iface::IHostResultEntry&) override { ++findings; }
  void addFormalFinding(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, const iface::KontextPaare&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&) override {
    ++findings;
  }
  void setTeleNummer(const std::string&, const std::string&) override {}
  void setOrdnungsbegriff(const std::string&, const std::string&) override {}
  // A hint is enough to turn the state to 1, since every kind of finding raises the same counter.
  int getErrorState() const override { return findings > 0 ? 1 : 0; }

  long findings = 0;
};

class MemoryFootprintTest : public SubstituteHostTest {
 protected:
  void SetUp() override {
    SubstituteHostTest::SetUp();
    host().log().takeRecording();
    host().log().setFile("/dev/null");
  }

  // Reads, processes and writes the document; answers the peak of heap bytes above the start.
  std::int64_t peakOfOneRequest(const std::string& document, CountingCollector& collector) {
    // The meter starts before the transfer is built, so whatever the transfer allocates counts.
    // The caller's document already exists by then and lies below the starting level.
    const HeapMeter meter;
    {
      // The transfer dies with this inner block, before the figure is read. That does not lower
      // the result, because the peak is asked for and not the current level.
      subhost::TransferData transfer(document, subhost::RequestOptions{});
      EXPECT_EQ(service_.read(&transfer, 0), kOk);
      EXPECT_EQ(service_.process(&transfer, &host().definitionen(), &collector), kErrorsFound);
      EXPECT_EQ(service_.write(&transfer, 0, 0), kOk);
      EXPECT_TRUE(transfer.hasWrittenXml());
    }
    return meter.peak();
  }

  ustq71::UStQ71DataProcessingService service_{&ustq71::getValidatorInstance(), nullptr, 0, 0, PROCESSING_INFO_LIST,
                                               new subhost::HostHandle};
};

TEST_F(MemoryFootprintTest, OneRequestNeedsAtMostTwentyTimesTheDocument) {
  // The first request builds what the plug-in keeps for all later ones.
  CountingCollector warmUp;
  peakOfOneRequest(sampleWithBusinesses(120), warmUp);

  const std::string document = sampleWithBusinesses(8000);
  CountingCollector collector;
  const std::int64_t peak = peakOfOneRequest(document, collector);
  // Guards the ratio against an empty success: a run that skipped most of the 8000 businesses
  // would need little memory and pass.
  EXPECT_GT(collector.findings, 30000);
  const double ratio = static_cast<double>(peak) / static_cast<double>(document.size());
  EXPECT_LE(ratio, 20.0) << "peak " << peak << " bytes for a document of " << document.size() << " bytes";
  std::cout << "peak " << peak << " bytes for a document of " << document.size() << " bytes: " << ratio << " times\n";
}

}  // namespace
}  // namespace olva::krv2
