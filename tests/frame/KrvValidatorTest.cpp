#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/validator/KrvValidator.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "tests/fixtures/FormMeta.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/StubValidator.h"
#include "tests/fixtures/TestTabellen.h"

namespace olva::krv2 {
namespace {

namespace rt = dravelrules_51_0;

const KRVIdentifier kStNr("/Vorsatz/StNr", {1, 1});

class KrvValidatorTest : public FrameStepTest {
 protected:
  void SetUp() override {
    FrameStepTest::SetUp();
    block_ = &giveBlocks({"T1"}).getNutzdatenblock(0);
  }
  std::int32_t run(KrvValidator& step) { return step.process(control(), *block_, context_, collector_); }
  std::int32_t run() {
    KrvValidator step(&validator_);
    return run(step);
  }
  // The condition's answer during the validator call.
  bool freigabedatumPruefen() {
    bool answer = false;
    validator_.check = [&](const StubValidator::Applikationsbedingungen& bedingungen, rt::IErgebnis&,
                           rt::ValidierungsModus&) {
      std::set<rt::RtExternalIdentifier> eigene;
      krv_test::RecordingLogger logger;
      answer = bedingungen.at("OLVA_DV_Freigabedatum_pruefen")->evaluate(*block_, kStNr, eigene, {}, logger);
    };
    run();
    return answer;
  }

  StubValidator validator_;
  KRVDaten* block_ = nullptr;
};

TEST_F(KrvValidatorTest, RuleKindFromTheRequest) {
  const struct {
    bool hintRun;
    bool fullRun;
    int regelart;
  } cases[] = {{false, true, 0}, {false, false, 0}, {true, true, 3}, {true, false, 1}};
  for (const auto& c : cases) {
    options().hintRun = c.hintRun;
    options().fullRun = c.fullRun;
    EXPECT_EQ(run(), kOk);
    EXPECT_EQ(validator_.regelart, c.regelart) << c.hintRun << c.fullRun;
  }
  EXPECT_TRUE(logged(kLogDetail, "Beende Validierung: Keine Fehler gefunden"));
}

TEST_F(KrvValidatorTest, TestDate) {
  const struct {
    const char* value;  // null: not set
    bool testCase;
    std::int32_t expected;
    const char* message;
  } cases[] = {
      {nullptr, false, kOk, "Die Einstellung 'test.datum' ist unbekannt."},
      {"", false, kOk, nullptr},
      {"20220315120000", false, kTestDateInRealCase,
       "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall übergeben werden."},
      {"2022031", true, kTestDateUnreadable, "Fehler beim Auswerten des Test-Datums '2022031': "},
      {"2022-03-15", true, kTestDateUnreadable, "Fehler beim Auswerten des Test-Datums '2022-03-15': "},
      {"20220315120000", true, kOk, nullptr},
  };
  for (const auto& c : cases) {
    host().settings() = {};
    if (c.value) host().settings().set(kTestDatumSetting, c.value);
    options().testCase = c.testCase;
    validator_.calls = 0;
    EXPECT_EQ(run(), c.expected) << (c.value ? c.value : "-");
    EXPECT_EQ(validator_.calls, c.expected == kOk ? 1 : 0);
    if (c.message) {
      const auto recorded = lines();
      EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(),
                              [&](const subhost::LoggedLine& l) { return l.text.starts_with(c.message); }))
          << c.message;
    }
  }
  EXPECT_EQ(validator_.referenzZeit, boost::posix_time::ptime(boost::gregorian::date(2022, 3, 15),
                                                              boost::posix_time::hours(12)));
  // Without a settings object the validator runs with the default time.
  host().withholdObject(plugin2::iface::kFactorySettings);
  options().testCase = false;
  EXPECT_EQ(run(), kOk);
  EXPECT_NE(validator_.referenzZeit, boost::posix_time::ptime(boost::gregorian::date(2022, 3, 15),
                                                              boost::posix_time::hours(12)));
}

TEST_F(KrvValidatorTest, FindingsGiveTheResultCode) {
  const struct {
    int errors;
    int hints;
    std::int32_t expected;
  } cases[] = {{0, 0, kOk}, {0, 2, kHintsFound}, {1, 3, kErrorsFound}};
  for (const auto& c : cases) {
    validator_.check = [&](const StubValidator::Applikationsbedingungen&, rt::IErgebnis& result,
                           rt::ValidierungsModus&) {
      for (int i = 0; i < c.errors; ++i) result.addFehler("/R", "10001", kStNr, "Fehler");
      for (int i = 0; i < c.hints; ++i) result.addHinweis("/R", "10002", kStNr, "Hinweis");
    };
    EXPECT_EQ(run(), c.expected) << c.errors << " " << c.hints;
  }
  EXPECT_TRUE(logged(kLogProgress, "Es wurden 1 Plausibilisierungsfehler gefunden"));
  validator_.check = [](const StubValidator::Applikationsbedingungen&, rt::IErgebnis&, rt::ValidierungsModus&) {
    throw std::runtime_error("kaputt");
  };
  EXPECT_EQ(run(), kInternalError);
  EXPECT_TRUE(logged(kLogError, "Aufruf des Validators scheiterte: kaputt"));
}

TEST_F(KrvValidatorTest, EmptyContextsAreErrors) {
  block_->addWert(KRVIdentifier("/FV", {1}), "");
  block_->addWert(KRVIdentifier("/Vorsatz/Rueckuebermittlung", {1, 1}), "");
  block_->addWert(kStNr, "9143012345677");
  EXPECT_EQ(run(), kErrorsFound);
  ASSERT_EQ(collector_.findings().size(), 2u);
  const subhost::Finding& first = collector_.findings()[0];
  EXPECT_EQ(first.ticket, "T1");
  EXPECT_EQ(first.feld, "/FV[1]");
  EXPECT_EQ(first.ersterIndex, "-2");
  EXPECT_EQ(first.pruefung, "formalePruefung");
  EXPECT_EQ(first.fehlerart, "kontextLeer");
  EXPECT_EQ(first.text, "Der Kontext '/FV[1]' ist leer.");
  EXPECT_EQ(collector_.findings()[1].text, "Der Kontext '/Vorsatz[1]/Rueckuebermittlung[1]' ist leer.");
  EXPECT_TRUE(logged(kLogProgress, "Es wurden 2 Plausibilisierungsfehler gefunden"));

  collector_ = {};
  KrvValidator withoutCheck(&validator_, false);
  EXPECT_EQ(run(withoutCheck), kOk);
  EXPECT_TRUE(collector_.findings().empty());
}

TEST_F(KrvValidatorTest, EmptyContextCheckFollowsTheSchemaVersion) {
  const struct {
    const char* version;
    bool active;
  } cases[] = {{"2.0", true}, {"1.5", false}, {"1.", false}, {"1", true}, {"11.0", true}, {"", true}};
  for (const auto& c : cases) {
    krv_test::TestTabellen tabellen;
    tabellen.kopf.kXMLSchemaSpecificationVersion = c.version;
    EXPECT_EQ(KrvValidator::isEmptyContextCheckActive(tabellen.build()), c.active) << c.version;
  }
  EXPECT_TRUE(logged(kLogDetail, "K-XML Schemaversion 1.5, Pruefung auf leere Kontexte inaktiv"));
  KrvValidator step(&validator_);
  EXPECT_TRUE(logged(kLogDetail, "Pruefung auf leere Kontexte explizit aktiviert"));
}

TEST_F(KrvValidatorTest, ReleaseDateRulesSwitchedOffOnlyForApprovalFreeOrApprovedRequests) {
  const struct {
    bool withoutReleaseDate;
    bool approvalRequired;
    const char* hersteller;
    const char* approved;  // null: setting absent
    bool pruefen;
  } cases[] = {
      {false, false, "4711", "4711", true},  {true, false, "", nullptr, false},
      {true, true, "4711", nullptr, true},   {true, true, "4711", "12|4711", false},
      {true, true, "4711", "", true},        {true, true, "4712", "4711", true},
      {true, true, "abc", "4711", true},
  };
  for (const auto& c : cases) {
    host().settings() = {};
    if (c.approved) host().settings().set(kFreigabeHerstellerSetting, c.approved);
    options().validateWithoutReleaseDate = c.withoutReleaseDate;
    options().approvalRequired = c.approvalRequired;
    options().herstellerId = c.hersteller;
    EXPECT_EQ(freigabedatumPruefen(), c.pruefen) << c.hersteller << " " << (c.approved ? c.approved : "-");
  }
  EXPECT_TRUE(logged(kLogError, "Die Hersteller-ID abc ist nicht numerisch"));
}

}  // namespace
}  // namespace olva::krv2
