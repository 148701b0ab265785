/*
 * Runs the processing pipeline of one tax form on sample transfers, with a stub in place of the
 * real validator so that calls can be counted and findings injected. A sample document becomes
 * request_, readNutzdaten turns it into blocks, and the pipeline then checks and enriches them;
 * the tests read the effects from the block, the transfer header and the collector. Other tests
 * just construct pipelines and count their steps by type, because the tax year in the validator's
 * metadata decides which steps are put in.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/checks/BlockChecks.h"
#include "comp/olvakrv2/checks/HeaderChecks.h"
#include "comp/olvakrv2/enrich/Enrichments.h"
#include "comp/olvakrv2/io/ReadNutzdaten.h"
#include "comp/olvakrv2/steps/LoopNutzdaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/ustq71/UStQ71ProcessingSteps.h"
#include "comp/olvakrv2/validator/KrvValidator.h"
#include "runtime/meta/MetaKeys.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/SourceFile.h"
#include "tests/fixtures/StubValidator.h"

namespace olva::krv2 {
namespace {

namespace rt = dravelrules_51_0;
using ustq71::UStQ71ProcessingSteps;

// Default settings, shared by the pipelines built here. They permit one block, which the test with
// two blocks relies on.
const DataProcessingInfo kInfo(PROCESSING_INFO_LIST);

class VatPipelineTest : public FrameStepTest {
 protected:
  // Reading has to come first, since the pipeline works on the blocks that readNutzdaten stores in
  // the request. The request is kept in the fixture so that a test can inspect it after the
  // return. A failed read is reported but does not stop the helper.
  std::int32_t processExample(const std::string& name) {
    request_ = std::make_unique<subhost::TransferData>(example(name), subhost::RequestOptions{});
    // The cast must name the stored type exactly, including const; a different one throws
    // boost::bad_any_cast.
    const auto* reader = boost::any_cast<const rt::IXMLReader*>(formMeta().getWert(rt::KEY_XMLReader));
    EXPECT_EQ(readNutzdaten(&host_, *request_, reader), kOk);
    UStQ71ProcessingSteps pipeline(&validator_, kInfo);
    return pipeline.process(*request_, context_, collector_);
  }
  // Call it after processExample, as request_ is null before. The casts are to references, so an
  // unexpected payload type throws std::bad_cast instead of yielding a null pointer.
  KRVKErklDaten& block(std::size_t i) {
    return dynamic_cast<KRVKErklDaten&>(dynamic_cast<KRVNutzdatenListe&>(*request_->getNutzdaten()).getNutzdatenblock(i));
  }

  StubValidator validator_;
  std::unique_ptr<subhost::TransferData> request_;
};

// The pipeline does not count itself, hence 0 for its own type, and an unknown type name also
// gives 0, not an error.
TEST_F(VatPipelineTest, StepsOfTheTaxYear2022) {
  const UStQ71ProcessingSteps pipeline(&validator_, kInfo);
  const struct {
    std::string type;
    int count;
  } cases[] = {
      {stepTypeName<CheckErklEmpfaenger>(), 1},       {stepTypeName<ErklProcessingStepAdapter>(), 2},
      {stepTypeName<UStQ71ProcessingSteps>(), 0},     {stepTypeName<CheckAuthentification>(), 0},
      {stepTypeName<AnreichernFixedContent>(), 2},    {stepTypeName<LoopNutzdaten>(), 1},
      {stepTypeName<KrvValidator>(), 1},              {stepTypeName<AnreichernEmpfaenger>(), 1},
      {stepTypeName<CheckEingefuegtKennzeichen>(), 1}, {"olva::krv2::Unbekannt", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(pipeline.countSteps(c.type), c.count) << c.type;
}

TEST_F(VatPipelineTest, TaxYearOfTheDataKind) {
  // A copy of the head, so that just the year changes while the field and container tables stay
  // those of 2022.
  rt::MetaKopfDefinition kopf = olva_q71_2022::META_KOPF;
  kopf.vz = 2020;
  const rt::MetaDatenartVZApp before2021(kopf, olva_q71_2022::META_FELD_TABELLE, olva_q71_2022::META_CONTAINER_TABELLE,
                                         nullptr);
  StubValidator old(before2021);
  const UStQ71ProcessingSteps pipeline(&old, kInfo);
  // For 2022 the same count is 2, so these enrichments depend on the year.
  EXPECT_EQ(pipeline.countSteps(stepTypeName<AnreichernFixedContent>()), 0);
  EXPECT_EQ(pipeline.countSteps(stepTypeName<CheckAuthentification>()), 0);

  // 2021 needs the authentication field, which this form does not have.
  kopf.vz = 2021;
  const rt::MetaDatenartVZApp year2021(kopf, olva_q71_2022::META_FELD_TABELLE, olva_q71_2022::META_CONTAINER_TABELLE,
                                       nullptr);
  StubValidator with2021(year2021);
  // The constructor throws, so an unsuitable form is noticed before a transfer is processed.
  EXPECT_THROW(UStQ71ProcessingSteps(&with2021, kInfo), std::runtime_error);

  kopf.vz = 0;  // no "VZ"
  const rt::MetaDatenartVZApp none(kopf, olva_q71_2022::META_FELD_TABELLE, olva_q71_2022::META_CONTAINER_TABELLE,
                                   nullptr);
  StubValidator withoutVz(none);
  // This is a different exception from the one for 2021: bad_any_cast derives from std::bad_cast
  // and would not be caught as a std::runtime_error.
  EXPECT_THROW(UStQ71ProcessingSteps(&withoutVz, kInfo), boost::bad_any_cast);
}

TEST_F(VatPipelineTest, SampleReturnIsCheckedAndEnriched) {
  ASSERT_EQ(processExample("Transfer_USt2A_2022_vollstaendig.xml"), kOk);
  EXPECT_EQ(validator_.calls, 1);
  EXPECT_EQ(validator_.regelart, 3);
  KRVKErklDaten& erklaerung = block(0);
  // The index list has one entry per path level: two for this path, four and five for the longer
  // ones below.
  EXPECT_EQ(erklaerung.getWert(KRVIdentifier("/Vorsatz/Bundesfinanzamtsnummer", {1, 1})), "9143");
  // The marker is expected at the end, behind the additional infos that came with the block.
  EXPECT_EQ(erklaerung.getZusatzInfos().back(), "#!Q71_2022_15.0");
  EXPECT_EQ(erklaerung.getTeleNummer().size(), 3u);
  // The collector files its numbers under the block's ticket, here USt-2022-0001, and must hold
  // the same value as the block.
  EXPECT_EQ(collector_.teleNummern().at("USt-2022-0001"), erklaerung.getTeleNummer());
  EXPECT_EQ(collector_.ordnungsbegriffe().at("USt-2022-0001"), "");  // OrdNrArt "S"
  EXPECT_EQ(erklaerung.getWert(KRVIdentifier("/USt2A/Berech_USt/HinweisUst_Info/HinweisUStBescheid", {1, 1, 1, 1})),
            "X");
  EXPECT_EQ(erklaerung.getWert(KRVIdentifier("/USt2A/Berech_USt/Zahl_Erstatt/Zahl_Info/Informationsteil",
                                             {1, 1, 1, 1, 1})),
            "X");
  // The recipient in the transfer header is filled in by the pipeline; it is still empty when the
  // run stops early, as the test with two blocks shows.
  EXPECT_EQ(request_->control().getTransferHeader()->getEmpfaenger(), "BY");
  EXPECT_EQ(request_->control().getTransferHeader()->getEmpfaengerId(), "L");
  EXPECT_TRUE(collector_.hostErrors().empty());
}

// The block count is checked ahead of the steps for single blocks. The untouched validator,
// collector and header show that nothing was half done.
TEST_F(VatPipelineTest, TwoBlocksStopBeforeAnyBlockStep) {
  EXPECT_EQ(processExample("Transfer_USt2A_2022_zwei_bloecke.xml"), kOnlyOneBlockAllowed);
  EXPECT_EQ(validator_.calls, 0);
  EXPECT_TRUE(collector_.teleNummern().empty());
  EXPECT_EQ(request_->control().getTransferHeader()->getEmpfaenger(), "");
}

// Unlike a surplus block, an error found by the validator does not end the run: the result is
// kErrorsFound, but the header still receives its recipient.
TEST_F(VatPipelineTest, FindingsDoNotStopTheEnrichments) {
  // Must be set before processExample, because the pipeline calls the validator during that call.
  validator_.check = [](const StubValidator::Applikationsbedingungen&, rt::IErgebnis& result, rt::ValidierungsModus&) {
    result.addFehler("/R", "10436", KRVIdentifier("/Vorsatz/StNr", {1, 1}), "Fehler");
  };
  EXPECT_EQ(processExample("Transfer_USt2A_2022_vollstaendig.xml"), kErrorsFound);
  EXPECT_EQ(collector_.countOf(subhost::Finding::Kind::kError), 1);
  EXPECT_EQ(request_->control().getTransferHeader()->getEmpfaenger(), "BY");
}

}  // namespace
}  // namespace olva::krv2
