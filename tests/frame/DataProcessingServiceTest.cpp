/*
 * Drives the processing service from reading a request to writing it back, with sample documents
 * and a stub in place of the validator. A read puts the list of blocks on the transfer, process
 * checks and completes it, and write produces XML from it. The calls depend on that order: after a
 * failed read, process and write answer kInconsistentState. Failures come back as result codes and
 * not as exceptions, and one service object serves several requests in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/ustq71/DataProcessingService.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/SourceFile.h"
#include "tests/fixtures/StubValidator.h"

namespace olva::krv2 {
namespace {

using ustq71::UStQ71DataProcessingService;

class DataProcessingServiceTest : public FrameStepTest {
 protected:
  // Replaces the previous request, so references to an earlier transfer or to its blocks must not
  // be used after the next call.
  subhost::TransferData& request(const std::string& document) {
    request_ = std::make_unique<subhost::TransferData>(document, subhost::RequestOptions{});
    return *request_;
  }
  // Needs a successful read before it. The casts to references throw std::bad_cast when the list
  // or the block has another type.
  KRVKErklDaten& block(std::size_t i) {
    return dynamic_cast<KRVKErklDaten&>(dynamic_cast<KRVNutzdatenListe&>(*request_->getNutzdaten()).getNutzdatenblock(i));
  }

  // Stands before service_, which is given its address: members are built in this order and
  // destroyed in reverse.
  StubValidator validator_;
  UStQ71DataProcessingService service_{&validator_, nullptr, 0, 0, PROCESSING_INFO_LIST, new subhost::HostHandle};
  std::unique_ptr<subhost::TransferData> request_;
};

TEST_F(DataProcessingServiceTest, ReadCopiesTheControlValuesOfTheFirstBlock) {
  std::string document = example("Transfer_USt2A_2022_zwei_bloecke.xml");
  const std::string bescheid = "<Bescheid>2</Bescheid>";
  // The search for the Bescheid element starts from this ticket, so the insertion lands in the
  // second block; from the beginning of the text it could stop at the first block's element.
  const std::string second = "<NutzdatenTicket>USt-2022-0002";
  // The second block asks for an assessment too.
  document.insert(document.find(bescheid, document.find(second)) + bescheid.size(),
                  "<ArtRueckuebermittlung>INTERNET</ArtRueckuebermittlung>");
  ASSERT_EQ(service_.read(&request(document), 0), kOk);
  EXPECT_EQ(block(0).getCopyright(), "(C) 2023 Beispiel-Software GmbH");
  EXPECT_EQ(block(0).getBescheid(), "2");
  // The document gives this value to the second block alone, and it must not turn up in the first.
  EXPECT_EQ(block(0).getArtRueckuebermittlung(), "");
  // The second block stays empty although the document holds both values for it: the control
  // values are taken over for the first block only.
  EXPECT_EQ(block(1).getBescheid(), "");
  EXPECT_EQ(block(1).getArtRueckuebermittlung(), "");
  EXPECT_EQ(block(1).getCopyright(), "");

  // Kept to compare addresses and not to be dereferenced later, since readAgain puts another list
  // in its place.
  const plugin2::iface::INutzdaten* first = request_->getNutzdaten();
  ASSERT_EQ(service_.readAgain(request_.get(), 0), kOk);
  EXPECT_NE(request_->getNutzdaten(), first);
  EXPECT_EQ(block(0).getBescheid(), "2");
}

TEST_F(DataProcessingServiceTest, ReadProcessWrite) {
  subhost::TransferData& transfer = request(example("Transfer_USt2A_2022_vollstaendig.xml"));
  ASSERT_EQ(service_.read(&transfer, 0), kOk);
  EXPECT_EQ(service_.process(&transfer, &host().definitionen(), &collector_), kOk);
  ASSERT_EQ(service_.write(&transfer, 0, 0), kOk);
  ASSERT_TRUE(transfer.hasWrittenXml());
  EXPECT_NE(transfer.writtenXml().find("<Info>#!Q71_2022_15.0</Info>"), std::string::npos);
  // Transient fields such as the tax office number are not written back.
  EXPECT_EQ(transfer.writtenXml().find("Bundesfinanzamtsnummer"), std::string::npos);
  // The expected number is taken from the block, so the test does not depend on a particular
  // value.
  EXPECT_NE(transfer.writtenXml().find("<TeleNummer>" + block(0).getTeleNummer() + "</TeleNummer>"), std::string::npos);
}

// The service builds its steps once: a later request answers and logs as the
// first, and steps built for other processing information are not used again.
TEST_F(DataProcessingServiceTest, EveryRequestAnswersAndLogsAsTheFirst) {
  // Returns the result code of process as the first entry, then each log line as its level, a
  // space and its text, so that two runs can be compared as a whole.
  const auto processed = [&](const std::string& document) {
    subhost::TransferData& transfer = request(document);
    EXPECT_EQ(service_.read(&transfer, 0), kOk);
    // Takes away what was logged during the read, so the comparison covers process alone.
    lines();
    subhost::ResultCollector collector;
    std::vector<std::string> log{std::to_string(service_.process(&transfer, &host().definitionen(), &collector))};
    for (const subhost::LoggedLine& line : lines()) log.push_back(std::to_string(line.level) + " " + line.text);
    return log;
  };
  const std::string document = example("Transfer_USt2A_2022_vollstaendig.xml");
  const std::vector<std::string> first = processed(document);
  // Makes sure that the log has content; two empty logs would also be equal.
  EXPECT_NE(std::find(first.begin(), first.end(), "1 Pruefung auf leere Kontexte explizit aktiviert"), first.end());
  EXPECT_EQ(processed(document), first);

  const std::string twoBlocks = example("Transfer_USt2A_2022_zwei_bloecke.xml");
  EXPECT_EQ(processed(twoBlocks).front(), std::to_string(kOnlyOneBlockAllowed));
  // Changes the setting after the steps were built for the earlier requests. If those steps were
  // used again, the document with two blocks would still be refused.
  service_.getDataProcessingInfo().getProcessingInfoList().emplace_back("allowMultipleData", "2");
  // Shows that the limit no longer applies, not that the document is processed without errors.
  EXPECT_NE(processed(twoBlocks).front(), std::to_string(kOnlyOneBlockAllowed));
}

TEST_F(DataProcessingServiceTest, FailuresLeaveTheTransferAndNeverThrow) {
  // An unfinished start tag, which makes the read fail and leaves no blocks for the calls below.
  subhost::TransferData& transfer = request("<Dravel");
  EXPECT_EQ(service_.read(&transfer, 0), kUnreadable);
  EXPECT_EQ(service_.write(&transfer, 0, 0), kInconsistentState);
  EXPECT_FALSE(transfer.hasWrittenXml());
  EXPECT_EQ(service_.process(&transfer, &host().definitionen(), &collector_), kInconsistentState);
  EXPECT_EQ(service_.read(nullptr, 0), kInternalError);
  EXPECT_EQ(service_.process(nullptr, nullptr, nullptr), kInternalError);
  // The answer differs from that of write and process on the same unread transfer: here the
  // missing print component decides.
  EXPECT_EQ(service_.print(&transfer, nullptr, nullptr), kRuntimeError);
  EXPECT_TRUE(logged(kLogError, "Keine Druckkomponente vorhanden"));

  // An exception inside an operation becomes 610001032.
  ASSERT_EQ(service_.read(&request(example("Transfer_USt2A_2022_vollstaendig.xml")), 0), kOk);
  // Set after the read, so that the exception arises within process, which must turn it into a
  // result code.
  validator_.check = [](const StubValidator::Applikationsbedingungen&, dravelrules_51_0::IErgebnis&,
                        dravelrules_51_0::ValidierungsModus&) { throw std::logic_error("kaputt"); };
  EXPECT_EQ(service_.process(request_.get(), &host().definitionen(), &collector_), kInternalError);
  EXPECT_EQ(service_.getDataProcessingInfo().getMaxNutzdatenbloecke(), 1);
}

}  // namespace
}  // namespace olva::krv2
