/*
 * Checks what the validator step hands to the validator for one block and which result code it
 * makes of the outcome. A stub stands in for the validator: it keeps the rule kind, reference time
 * and number of calls, and runs a callback in which a test can add findings, throw or ask a
 * condition. Tests set request options and host settings first, run the step, and then compare its
 * code with the stub, the collector and the log. Two tests call static functions instead, one for
 * the schema version's effect on the empty-context check and one for the read view of a block.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "comp/olvakrv2/data/KRVErklDaten.h"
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
  // The base fixture is set up first because giveBlocks comes from it. block_ only points to the
  // first block of the list made here and does not own it.
  void SetUp() override {
    FrameStepTest::SetUp();
    block_ = &giveBlocks({"T1"}).getNutzdatenblock(0);
  }
  std::int32_t run(KrvValidator& step) { return step.process(control(), *block_, context_, collector_); }
  // Builds a new step for each call over the same stub. The constructor's second argument keeps
  // its default, with which the check for empty contexts is on.
  std::int32_t run() {
    KrvValidator step(&validator_);
    return run(step);
  }
  // The condition's answer during the validator call.
  bool freigabedatumPruefen() {
    bool answer = false;
    // The condition is reachable only through the map that the step passes to the validator, so it
    // is asked inside the callback and its answer carried out by reference.
    validator_.check = [&](const StubValidator::Applikationsbedingungen& bedingungen, rt::IErgebnis&,
                           rt::ValidierungsModus&) {
      std::set<rt::RtExternalIdentifier> eigene;
      krv_test::RecordingLogger logger;
      answer = bedingungen.at("OLVA_DV_Freigabedatum_pruefen")->evaluate(*block_, kStNr, eigene, {}, logger);
    };
    run();
    return answer;
  }

  // Shared by all runs of a test, so what one run recorded stays until a later run overwrites it
  // or the test resets it.
  StubValidator validator_;
  KRVDaten* block_ = nullptr;
};

// Without a hint run the rule kind is 0 whatever fullRun says. A hint run gives 3 if it is also a
// full run and 1 if not.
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

// A missing and an empty test date both let the run go on, but only the missing one is logged. A
// readable date is accepted in a test case and refused in a real case. "2022031" is too short and
// "2022-03-15" has dashes, so neither can be read.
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
    // Starting from empty settings makes the null row a test of an absent key.
    host().settings() = {};
    if (c.value) host().settings().set(kTestDatumSetting, c.value);
    options().testCase = c.testCase;
    // The stub outlives the single run, so its counter is cleared to tell below whether this run
    // called it. A refused date must end the step before the validator is called.
    validator_.calls = 0;
    EXPECT_EQ(run(), c.expected) << (c.value ? c.value : "-");
    EXPECT_EQ(validator_.calls, c.expected == kOk ? 1 : 0);
    if (c.message) {
      const auto recorded = lines();
      // Only the start of the line is compared, because the messages for an unreadable date go on
      // with a detail after the colon.
      EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(),
                              [&](const subhost::LoggedLine& l) { return l.text.starts_with(c.message); }))
          << c.message;
    }
  }
  // The last row was accepted, so the stub still holds its time: "20220315120000" splits into
  // 2022-03-15 and 12:00:00.
  EXPECT_EQ(validator_.referenzZeit, boost::posix_time::ptime(boost::gregorian::date(2022, 3, 15),
                                                              boost::posix_time::hours(12)));
  // Without a settings object the validator runs with the default time.
  host().withholdObject(plugin2::iface::kFactorySettings);
  // The date is still in the settings and would be refused in a real case. That the run gives kOk
  // shows that the step no longer sees it.
  options().testCase = false;
  EXPECT_EQ(run(), kOk);
  EXPECT_NE(validator_.referenzZeit, boost::posix_time::ptime(boost::gregorian::date(2022, 3, 15),
                                                              boost::posix_time::hours(12)));
}

// Hints alone give kHintsFound, and one error outweighs three hints and gives kErrorsFound.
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
  // The number in the message counts the errors of the last case only: 1, not 4 with its three
  // hints.
  EXPECT_TRUE(logged(kLogProgress, "Es wurden 1 Plausibilisierungsfehler gefunden"));
  // An exception from the validator does not leave the step; it becomes kInternalError, and its
  // text is appended to the log line.
  validator_.check = [](const StubValidator::Applikationsbedingungen&, rt::IErgebnis&, rt::ValidierungsModus&) {
    throw std::runtime_error("kaputt");
  };
  EXPECT_EQ(run(), kInternalError);
  EXPECT_TRUE(logged(kLogError, "Aufruf des Validators scheiterte: kaputt"));
}

// Two contexts are stored with an empty value and one field with a real one, so two findings are
// expected.
TEST_F(KrvValidatorTest, EmptyContextsAreErrors) {
  block_->addWert(KRVIdentifier("/FV", {1}), "");
  block_->addWert(KRVIdentifier("/Vorsatz/Rueckuebermittlung", {1, 1}), "");
  block_->addWert(kStNr, "9143012345677");
  // No callback is set in this test, so the stub adds nothing and both errors come from the step's
  // own check.
  EXPECT_EQ(run(), kErrorsFound);
  ASSERT_EQ(collector_.findings().size(), 2u);
  const subhost::Finding& first = collector_.findings()[0];
  EXPECT_EQ(first.ticket, "T1");
  EXPECT_EQ(first.feld, "/FV[1]");
  // The context's own index 1 shows only in feld; ersterIndex is -2 for this kind of finding.
  EXPECT_EQ(first.ersterIndex, "-2");
  EXPECT_EQ(first.pruefung, "formalePruefung");
  EXPECT_EQ(first.fehlerart, "kontextLeer");
  EXPECT_EQ(first.text, "Der Kontext '/FV[1]' ist leer.");
  EXPECT_EQ(collector_.findings()[1].text, "Der Kontext '/Vorsatz[1]/Rueckuebermittlung[1]' ist leer.");
  EXPECT_TRUE(logged(kLogProgress, "Es wurden 2 Plausibilisierungsfehler gefunden"));

  // The collector is emptied so that the findings of the first run cannot hide the result of the
  // second. With the check switched off, the same block gives kOk.
  collector_ = {};
  KrvValidator withoutCheck(&validator_, false);
  EXPECT_EQ(run(withoutCheck), kOk);
  EXPECT_TRUE(collector_.findings().empty());
}

// The check is off only if the version begins with "1.", so "1.5" and "1." switch it off. "1"
// lacks the dot, "11.0" has another digit before it, and an empty version does not match either,
// so these leave it on.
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
  // The step is built only for the line its constructor writes; no run is needed.
  KrvValidator step(&validator_);
  EXPECT_TRUE(logged(kLogDetail, "Pruefung auf leere Kontexte explizit aktiviert"));
}

// Every getter of a read view answers as the block does; a container read as
// a field gives "x" and writing field values is refused.
TEST_F(KrvValidatorTest, ReadViewsAnswerEveryGetterAsTheBlock) {
  KRVKErklDaten erklaerung;
  const KRVIdentifier einz("/FV/Aufst_aller_vertr_Unt/Einz/E3300201", {1, 1, 2, 1});
  erklaerung.addWert(einz, "Van der Berg Trading B.V.");
  // The view gives "x" when this container is read with getWert, yet its iterators must agree with
  // those of the block, as the createIterator entry below demands.
  erklaerung.addWert(KRVIdentifier("/FV", {1}), "");
  erklaerung.setOrdNrArt("O");
  erklaerung.setStNr("9143012345677");
  erklaerung.addWert(KRVIdentifier("/Vorsatz/Ordnungsbegriff", {1, 1}), "1234567890123");
  erklaerung.setUnterfallart("50");
  erklaerung.setVorgang("01");
  erklaerung.setID("12345678901");
  erklaerung.setIDEhefrau("98765432109");
  erklaerung.setZeitraum("2022");
  erklaerung.setErstelldatum("20230115");
  erklaerung.setErstellzeit("101500");
  erklaerung.setAbsName("Isarhafen");
  erklaerung.setAbsStr("Leopoldstr. 1");
  erklaerung.setAbsPlz("80802");
  erklaerung.setAbsOrt("München");
  erklaerung.addPrivateKennnummer(einz, "K-17");
  erklaerung.setCopyright("(C) 2023");
  erklaerung.setBescheid("2");
  erklaerung.setArtRueckuebermittlung("INTERNET");
  erklaerung.setSchluesselRueckuebermittlung("KEY");
  erklaerung.setAdresseRueckuebermittlung("a@b.de");
  erklaerung.setTeleNummer("84M");
  KRVDaten& block = erklaerung;
  block.setNutzdatenTicket("T9");
  block.setVersion("11");
  block.setDatenVersion("2022");
  block.setArt("Q71");
  block.setEmpfaengerId("F");
  block.setEmpfaenger("9143");
  block.setProduktName("Software");
  block.setProduktVersion("1.0");
  block.setDatenLieferant("Lieferant");
  block.setAnhaengeVersion("2");
  block.addZusatzInfo("eins");
  block.addZusatzInfo("zwei");
  block.getRabeDaten().setRabeId("R1");
  block.getRabeDaten().setVerifikationsId("V1");
  block.getRabeDaten().setReferenzId(einz, "REF");
  // A block that is not declaration data gets a view as well. It has no entry for /FV, and still
  // its view must answer "x" for that container.
  KRVDaten plain("Block");
  plain.addWert(einz, "x1");
  plain.setNutzdatenTicket("T1");
  plain.setVersion("11");
  plain.addZusatzInfo("drei");

  // Joins identifiers and values of both iterators into one text, so that a difference in order,
  // path or value shows in a single comparison. The create methods return raw pointers that the
  // caller has to delete, hence the unique_ptr.
  const auto entries = [](const KRVDaten& daten) {
    std::string all;
    const std::unique_ptr<KRVDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) all += it->getIdentifier().toPathText() + "=" + it->getWert() + ";";
    const std::unique_ptr<plugin2::iface::IPrintDatenIterator> print(daten.createPrintIterator());
    for (; print->hasNext(); print->next()) all += print->getWert() + ";";
    return all;
  };
  const auto joined = [](const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += text + ";";
    return all;
  };
  using Getter = std::function<std::string(const KRVDaten&)>;
  // Each getter is wrapped to return text, numbers and flags included, so that one loop can
  // compare view and block. A new getter of the block needs a row here to be covered.
  const std::vector<std::pair<const char*, Getter>> getters = {
      {"getWert", [&](const KRVDaten& d) { return d.getWert(einz); }},
      {"toText", [&](const KRVDaten& d) { return d.toText(einz); }},
      {"createIterator", entries},
      {"hasWert", [&](const KRVDaten& d) { return std::to_string(d.hasWert(einz)); }},
      {"getAnzahlWerte", [](const KRVDaten& d) { return std::to_string(d.getAnzahlWerte()); }},
      {"getZusatzInfos", [&](const KRVDaten& d) { return joined(d.getZusatzInfos()); }},
      {"getNutzdatenTicket", [](const KRVDaten& d) { return d.getNutzdatenTicket(); }},
      {"getBlockName", [](const KRVDaten& d) { return d.getBlockName(); }},
      {"getVersion", [](const KRVDaten& d) { return d.getVersion(); }},
      {"getDatenVersion", [](const KRVDaten& d) { return d.getDatenVersion(); }},
      {"getArt", [](const KRVDaten& d) { return d.getArt(); }},
      {"getEmpfaengerId", [](const KRVDaten& d) { return d.getEmpfaengerId(); }},
      {"getEmpfaenger", [](const KRVDaten& d) { return d.getEmpfaenger(); }},
      {"getProduktName", [](const KRVDaten& d) { return d.getProduktName(); }},
      {"getProduktVersion", [](const KRVDaten& d) { return d.getProduktVersion(); }},
      {"getDatenLieferant", [](const KRVDaten& d) { return d.getDatenLieferant(); }},
      {"getAnhaengeVersion", [](const KRVDaten& d) { return d.getAnhaengeVersion(); }},
      {"getRabeDaten", [&](const KRVDaten& d) {
         const KRVRabeDaten& rabe = d.getRabeDaten();
         return rabe.getRabeId() + ";" + rabe.getVerifikationsId() + ";" + rabe.getReferenzId(einz);
       }},
      {"dump", [&](const KRVDaten& d) {
         // dump returns nothing, so the comparison uses the lines it leaves in the log.
         d.dump();
         return joined(texts());
       }},
  };
  using ErklGetter = std::function<std::string(const KRVErklDaten&)>;
  // These getters exist only for declaration data, so they have a table of their own that is run
  // on the declaration's view alone.
  const std::vector<std::pair<const char*, ErklGetter>> erklGetters = {
      {"getUnterfallart", &KRVErklDaten::getUnterfallart},
      {"getOrdNrArt", &KRVErklDaten::getOrdNrArt},
      {"getVorgang", &KRVErklDaten::getVorgang},
      {"getStNr", &KRVErklDaten::getStNr},
      {"getID", &KRVErklDaten::getID},
      {"getIDEhefrau", &KRVErklDaten::getIDEhefrau},
      {"getZeitraum", &KRVErklDaten::getZeitraum},
      {"getErstelldatum", &KRVErklDaten::getErstelldatum},
      {"getErstellzeit", &KRVErklDaten::getErstellzeit},
      {"getAbsName", &KRVErklDaten::getAbsName},
      {"getAbsStr", &KRVErklDaten::getAbsStr},
      {"getAbsPlz", &KRVErklDaten::getAbsPlz},
      {"getAbsOrt", &KRVErklDaten::getAbsOrt},
      {"getPrivateKennnummer", [&](const KRVErklDaten& d) { return d.getPrivateKennnummer(einz); }},
      {"getCopyright", &KRVErklDaten::getCopyright},
      {"getBescheid", &KRVErklDaten::getBescheid},
      {"getArtRueckuebermittlung", &KRVErklDaten::getArtRueckuebermittlung},
      {"getSchluesselRueckuebermittlung", &KRVErklDaten::getSchluesselRueckuebermittlung},
      {"getAdresseRueckuebermittlung", &KRVErklDaten::getAdresseRueckuebermittlung},
      {"getTeleNummer", &KRVErklDaten::getTeleNummer},
  };

  // Set before the first comparison, because the dump row depends on lines being recorded at this
  // level.
  host().log().setMinimumLevel(kLogDetail);
  // The casts give both pointers one common type; without them the braced list would have no
  // single element type to loop over.
  for (const KRVDaten* original : {static_cast<const KRVDaten*>(&erklaerung), static_cast<const KRVDaten*>(&plain)}) {
    const std::unique_ptr<KRVDaten> view = KrvValidator::readView(*original, formMeta());
    for (const auto& [name, get] : getters) EXPECT_EQ(get(*view), get(*original)) << name;
    EXPECT_EQ(view->getWert(KRVIdentifier("/FV", {1})), "x");
    // Adding, inserting and replacing are tried one by one, since each is a separate way to write
    // and must refuse by itself.
    EXPECT_THROW(view->addWert(einz, "neu"), std::runtime_error);
    EXPECT_THROW(view->insertWert(KRVIdentifier("/FV", {2}), "neu"), std::runtime_error);
    EXPECT_THROW(view->replaceWerte({}), std::runtime_error);
  }
  const std::unique_ptr<KRVDaten> view = KrvValidator::readView(erklaerung, formMeta());
  // readView returns the base type, but a declaration's view must still be declaration data, or
  // the getters of the second table could not be reached. The assertion stops the test before a
  // null pointer is used.
  const auto* erklView = dynamic_cast<const KRVErklDaten*>(view.get());
  ASSERT_NE(erklView, nullptr);
  for (const auto& [name, get] : erklGetters) EXPECT_EQ(get(*erklView), get(erklaerung)) << name;
  // The answer is the value stored under /Vorsatz/Ordnungsbegriff, not the "9143012345677" given
  // to setStNr before it.
  EXPECT_EQ(erklaerung.getStNr(), "1234567890123");
}

// The release date rules are off only if validateWithoutReleaseDate is set and, in addition,
// either no approval is required or the number in herstellerId is in the approved list. The list
// is separated by "|", so "12|4711" approves 4711. An absent or empty list approves nobody, and
// the first row stays on although its number is listed, because the option is not set.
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
    // Clears the list of the case before, so that a null row has no setting at all.
    host().settings() = {};
    if (c.approved) host().settings().set(kFreigabeHerstellerSetting, c.approved);
    options().validateWithoutReleaseDate = c.withoutReleaseDate;
    options().approvalRequired = c.approvalRequired;
    options().herstellerId = c.hersteller;
    EXPECT_EQ(freigabedatumPruefen(), c.pruefen) << c.hersteller << " " << (c.approved ? c.approved : "-");
  }
  // An ID that is not a number counts as not approved and is logged; the request is still
  // validated with the rules on.
  EXPECT_TRUE(logged(kLogError, "Die Hersteller-ID abc ist nicht numerisch"));
}

}  // namespace
}  // namespace olva::krv2
