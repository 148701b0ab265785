/*
 * Feeds tables of header values to the receiver, return transmission and key checks and compares
 * return codes, host errors and log texts. Each test sets up one declaration block and mostly one
 * step, then changes the block, the options and the host settings row by row, so a row must
 * overwrite whatever the row before it left. Failures come in two forms: kErrorsFound goes along
 * with host error codes in the collector, while the other codes end the check with a log line at
 * most.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/checks/HeaderChecks.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "tests/fixtures/FrameStepTest.h"

namespace olva::krv2 {
namespace {

namespace iface = plugin2::iface;

class HeaderChecksTest : public FrameStepTest {
 protected:
  void SetUp() override {
    FrameStepTest::SetUp();
    erklaerung_ = dynamic_cast<KRVKErklDaten*>(&giveBlocks({"T1"}).getNutzdatenblock(0));
  }
  std::int32_t run(IErklProcessingStep& step) { return step.process(control(), *erklaerung_, context_, collector_); }

  KRVKErklDaten* erklaerung_ = nullptr;
};

TEST_F(HeaderChecksTest, ReceiverAgainstTaxNumberThenReceiverKind) {
  const struct {
    const char* empfaenger;
    const char* id;
    const char* ordNrArt;
    const char* stNr;
    std::int32_t expected;
    // The codes in the order they are recorded, since the comparison below is one of whole
    // vectors.
    std::vector<int> hostErrors;
  } cases[] = {
      {" 9181 ", "F", "S", "9181012345678", kOk, {}},
      {"9181", " F", "S", " 918101234567 ", kOk, {}},
      {"9181", "F", "S", "9182012345678", kErrorsFound, {10010}},
      {"9181", "F", "S", "918", kErrorsFound, {10010}},
      {"", "F", "S", "9181012345678", kErrorsFound, {10422, 10010}},
      {"", "F", "O", "", kErrorsFound, {10422}},
      {"BY", "L", "O", "", kErrorsFound, {10422}},
      {"9181", "F", "O", "", kOk, {}},
      {"9181", "L", "S", "0000", kErrorsFound, {10422}},
      {"91x1", "F", "O", "", kInvalidBufaEmpfaenger, {}},
      {"9999", "F", "O", "", kInvalidBufaEmpfaenger, {}},
      {"9181", "X", "O", "", kEmpfaengerKindMismatch, {}},
  };
  // For kind S the first four digits of the tax number must equal the trimmed receiver; "918" is
  // too short and counts as a mismatch. An empty receiver gives 10422 first and then 10010. Kind O
  // has no tax number, so that comparison is left out. 9999 shows that four digits alone do not
  // make a valid office number.
  CheckErklEmpfaenger step{DataProcessingInfo(PROCESSING_INFO_LIST)};
  for (const auto& c : cases) {
    // Host errors would otherwise add up from row to row.
    collector_ = {};
    erklaerung_->setEmpfaenger(c.empfaenger);
    erklaerung_->setEmpfaengerId(c.id);
    erklaerung_->setOrdNrArt(c.ordNrArt);
    // addWert replaces, so an empty text also displaces the tax number of the row before.
    erklaerung_->addWert(KRVIdentifier("/Vorsatz/StNr", {1, 1}), c.stNr);
    EXPECT_EQ(run(step), c.expected) << c.empfaenger << "|" << c.id << "|" << c.stNr;
    EXPECT_EQ(hostErrorCodes(), c.hostErrors) << c.empfaenger << "|" << c.id << "|" << c.stNr;
  }
}

TEST_F(HeaderChecksTest, ReceiverKinds) {
  const struct {
    const char* kind;
    const char* empfaenger;
    const char* id;
    std::int32_t expected;
    // A null message means that the check must log nothing; otherwise it must log exactly this one
    // line.
    const char* message;
  } cases[] = {
      {"C", "CS", "L", kOk, nullptr},
      {"C", "CS", "F", kEmpfaengerKindMismatch,
       "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer Landeskuerzel) anzugeben"},
      {"C", "OP", "L", kEmpfaengerKindMismatch, "Als Empfaenger im NutzdatenHeader ist der Wert 'CS' anzugeben"},
      {"O", "OP", "L", kOk, nullptr},
      {"O", "CS", "L", kEmpfaengerKindMismatch, "Als Empfaenger im NutzdatenHeader ist der Wert 'OP' anzugeben"},
      {"F", "9181", "F", kOk, nullptr},
      {"F", "9181", "L", kEmpfaengerKindMismatch,
       "Als Empfaenger id im NutzdatenHeader ist der Wert 'F' (fuer Finanzamtsnummer) anzugeben"},
      {"F", "91a1", "F", kInvalidBufaEmpfaenger, "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer"},
      {"L", "BY", "L", kOk, nullptr},
      {"L", "XY", "L", kInvalidLandEmpfaenger, "Der Empfaenger im NutzdatenHeader enthaelt ein ungueltiges Landeskuerzel"},
      {"L", "BY", "F", kEmpfaengerKindMismatch,
       "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer Landeskuerzel) anzugeben"},
      {"X", "", "", kOk, "Die Pruefung des Elements <Empfaenger> in den Nutzdaten ist deaktiviert"},
      {"Q", "", "", kOk, "Interner Fehler: Unbekannter Empfaengertyp im NutzdatenHeader erwartet"},
  };
  for (const auto& c : cases) {
    // The kind decides which rule applies, so each row needs a step of its own. checkEmpfaenger is
    // called directly with texts and the host object, without a block or collector, which is why
    // no host error may exist at the end.
    const CheckEmpfaenger step{DataProcessingInfo(ProcessingInfoList{{"validReceiver", c.kind}})};
    // Kinds X and Q both let the header pass: X switches the check off, and an unknown letter is
    // logged as an internal error but does not reject the data.
    EXPECT_EQ(step.checkEmpfaenger(c.empfaenger, c.id, context_.getHostObject()), c.expected) << c.kind << c.empfaenger;
    const auto recorded = lines();
    if (c.message != nullptr) {
      // ASSERT rather than EXPECT, because the next line reads the first element.
      ASSERT_EQ(recorded.size(), 1u) << c.kind << c.empfaenger;
      EXPECT_EQ(recorded[0].text, c.message);
    } else {
      EXPECT_TRUE(recorded.empty());
    }
  }
  EXPECT_TRUE(collector_.hostErrors().empty());
}

TEST_F(HeaderChecksTest, ReturnTransmissionKindAgainstTheBescheidRequest) {
  // A Bescheid of "1" demands exactly INTERNET, in capitals; any other value demands an empty
  // kind. PK passes in both cases if the manufacturer is on the list. Without a setting 200 is on
  // it, while a setting replaces that default: "300 | 201" admits 201, "201" shuts out 200, and an
  // empty setting admits nobody.
  const struct {
    const char* bescheid;
    const char* art;
    const char* hersteller;
    const char* setting;  // null: not set
    std::int32_t expected;
  } cases[] = {
      {"1", "INTERNET", "", nullptr, kOk},
      {"1", "", "", nullptr, kErrorsFound},
      {"", "INTERNET", "", nullptr, kErrorsFound},
      {"", "", "", nullptr, kOk},
      {"2", "", "", nullptr, kOk},
      {"1", "internet", "", nullptr, kErrorsFound},
      {"1", "PK", "200", nullptr, kOk},
      {"", "PK", "200", nullptr, kOk},
      {"1", "PK", "abc", nullptr, kErrorsFound},
      {"1", "PK", "201", nullptr, kErrorsFound},
      {"1", "PK", "200", "", kErrorsFound},
      {"1", "PK", "201", "300 | 201", kOk},
      {"1", "PK", "200", "201", kErrorsFound},
  };
  CheckRueckuebermittlungE step;
  for (const auto& c : cases) {
    collector_ = {};
    // Clears the setting of the row before, so that a null in the table really means not set.
    host().settings() = {};
    if (c.setting) host().settings().set(kPkHerstellerSetting, c.setting);
    options().herstellerId = c.hersteller;
    erklaerung_->setBescheid(c.bescheid);
    erklaerung_->setArtRueckuebermittlung(c.art);
    EXPECT_EQ(run(step), c.expected) << c.bescheid << "|" << c.art << "|" << c.hersteller;
    // Each refusal is expected to record the single code 10150, whatever its cause.
    EXPECT_EQ(hostErrorCodes(), c.expected == kOk ? std::vector<int>{} : std::vector<int>{10150});
  }
  EXPECT_TRUE(logged(kLogError,
                     "Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> nur den "
                     "Wert \"INTERNET\" enthalten, andernfalls darf es nicht angegeben werden"));
}

TEST_F(HeaderChecksTest, KeyOfTheReturnTransmission) {
  // The substitute host accepts a key whose bytes begin with 0x30 and a
  // manufacturer number of one to five digits.
  const struct {
    const char* bescheid;
    const char* key;
    const char* hersteller;
    std::int32_t expected;
  } cases[] = {
      {"2", "kein Schluessel", "", kOk},
      {"1", "   ", "", kOk},
      {"1", "MIIBCgKCAQEA", "", kOk},
      {"1", "AAAAAAAA", "", kInvalidPublicKey},
      {"1", "ABC!DEF", "", kInvalidPublicKey},  // no Base64
      {"1", "12345", "4711", kOk},
      {"1", "12a45", "4711", kInvalidPublicKey},
      {"1", "12345", "x", kInvalidPublicKey},
  };
  // The key matters just for Bescheid "1", so "2" accepts a text that is no key at all, and blanks
  // count as no key. Digits such as 12345 are checked as a number together with the manufacturer;
  // other texts have to be Base64 that decodes to a key the host accepts.
  CheckSchluesselRueckuebermittlungE step;
  for (const auto& c : cases) {
    options().herstellerId = c.hersteller;
    erklaerung_->setBescheid(c.bescheid);
    erklaerung_->setSchluesselRueckuebermittlung(c.key);
    EXPECT_EQ(run(step), c.expected) << c.key;
  }
  // Bescheid "1" is still set from the last row. The text has 7 characters, so the message names
  // the size and not the exclamation mark.
  erklaerung_->setSchluesselRueckuebermittlung("ABC!DEF");
  run(step);
  EXPECT_TRUE(logged(kLogError,
                     "Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen "
                     "Base64-Kodierung vor: Invalid source, size is not a multiple of 4"));
}

TEST_F(HeaderChecksTest, KeyThatCannotBeCheckedIsRefused) {
  erklaerung_->setBescheid("1");
  CheckSchluesselRueckuebermittlungE step;
  erklaerung_->setSchluesselRueckuebermittlung("MIIBCgKCAQEA");
  // This key passes in the test above. When the host cannot supply the checker, the step has to
  // refuse it instead of letting it through unchecked.
  host().withholdFactory(iface::kFactoryKeyCheck);
  EXPECT_EQ(run(step), kInvalidPublicKey);
  EXPECT_TRUE(logged(kLogError,
                     "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel"));
  erklaerung_->setSchluesselRueckuebermittlung("12345");
  // 12345 with manufacturer 4711 passes as well while the host offers its manufacturer object;
  // withholding that object is the one difference here.
  options().herstellerId = "4711";
  host().withholdObject(iface::kFactoryHersteller);
  EXPECT_EQ(run(step), kInvalidPublicKey);
  // The missing interface is logged as progress, not as an error; the refusal shows in the return
  // code.
  EXPECT_TRUE(logged(kLogProgress, "Das Interface 'IHersteller' wird vom vorliegenden Olva-Kern nicht angeboten"));
}

}  // namespace
}  // namespace olva::krv2
