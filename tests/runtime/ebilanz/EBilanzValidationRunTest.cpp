/*
 * Runs a whole validation over host data through the data and result adapters and checks what the
 * host receives. ValidationCommand sees generated names throughout: it reads through EBilanzDaten,
 * runs the single rule of TelefonRegel, and reports through EBilanzErgebnis into HostErgebnis.
 * Both adapters share one identifier map, which the test relies on when it compares identifiers by
 * address.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/data/DatenImpl.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/ebilanz/EBilanzDaten.h"
#include "runtime/execution/IValidatorIntern.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/execution/ValidationCommand.h"
#include "runtime/meta/TrieNode.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/TestDatenart.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/ebilanz/EBilanzTestDatenart.h"

namespace {

using namespace dravelrules_51_0;

struct EBilanzLauf {
  krv_test::TestTabellen tabellen;
  MetaDatenartVZApp app{krv_test::mitEBilanzNamen(tabellen).build()};

  // The permitted characters are set on the model before any command uses it, and the permitted
  // sequences start as an empty trie.
  EBilanzLauf() {
    const auto& zeichen = krv_test::testZulaessigeZeichen();
    app.getMetaDataValidierung().setZulaessigeZeichen(ZulaessigeZeichen(zeichen.begin(), zeichen.end()));
    app.getMetaDataValidierung().setZulaessigeZeichenfolgen(TrieNode());
  }
};

// A Hinweis on the telephone field whose message names the field.
class TelefonRegel : public IValidatorIntern {
 public:
  void initRules(MainValidatorController&) override {}
  void runRulesOfRegelart(MainValidatorController& c, const ValidierungsModus&) override {
    // Static because its address is handed to the controller, so the pointer stays valid after
    // this method returns.
    static const int hinweis = 1;
    c.beginRegel("/Erkl/Allg/Kon__cotakt/Tel__ptfon_Pruefen", &hinweis, false);
    const IterationState s({-2, 1, 1, 1, 1}, "");
    // The placeholder between the dollar signs repeats the field's generated name and the five
    // numbers of the state above, joined by "@". The test expects none of the generated spelling
    // to be left in the message.
    c.addErgebnis("Tel__ptfon", s, "30001", "Telefon $Tel__ptfon@-2@1@1@1@1$ pruefen.");
  }
};

struct HostBefund {
  std::string nummer;
  std::string name;
  std::string meldung;
  const IIdentifier* identifier;
};

// Findings of all three kinds go into one list in order of arrival; the kind itself is not kept.
class HostErgebnis : public IErgebnis {
 public:
  void addInfo(const std::string&, const std::string& nr, const IIdentifier& id, const std::string& m) override {
    befunde.push_back({nr, id.getName(), m, &id});
  }
  void addHinweis(const std::string&, const std::string& nr, const IIdentifier& id, const std::string& m) override {
    befunde.push_back({nr, id.getName(), m, &id});
  }
  void addFehler(const std::string&, const std::string& nr, const IIdentifier& id, const std::string& m) override {
    befunde.push_back({nr, id.getName(), m, &id});
  }
  int getAnzahl() const override { return static_cast<int>(befunde.size()); }
  std::vector<HostBefund> befunde;
};

TEST(EBilanzValidationRun, RunsOverHostNamesThroughTheAdapters) {
  const struct {
    const char* telefon;
    // The rule fires in both cases. "abc" also breaks the field's pattern, and that finding comes
    // first, so the order of the numbers matters.
    std::vector<std::string> nummern;  // the findings on the telephone field
  } faelle[] = {{"0221 12345", {"30001"}}, {"abc", {"stringFalschesMuster", "30001"}}};
  for (const auto& f : faelle) {
    // Everything is built anew for each case, so no finding or stored identifier carries over.
    EBilanzLauf lauf;
    DatenImpl host;
    host.addWert(RtExternalIdentifier("/Erkl/Allg/Name", {1, 1, 1}), "Muster");
    host.addWert(RtExternalIdentifier("/Erkl/Allg/Kon:takt/Tel.fon", {1, 1, 1, 1}), f.telefon);
    // Declared before the two adapters that refer to it, so it is destroyed after them.
    EBilanzIdentifierMap identifiers;
    EBilanzDaten daten(host, identifiers);
    HostErgebnis hostErgebnis;
    EBilanzErgebnis ergebnis(hostErgebnis, identifiers);
    TelefonRegel regeln;
    krv_test::RecordingLogger logger(false);
    ValidierungsModus modus;
    // A fixed date gives the mode the same reference time in every run.
    modus.referenzZeit = boost::posix_time::ptime(boost::gregorian::date(2023, 3, 1));
    ValidationCommand command(regeln, modus, lauf.app.getMetaDataValidierung(), logger);
    command.execute(daten, {}, ergebnis);

    std::vector<HostBefund> telefon;
    for (const HostBefund& b : hostErgebnis.befunde) {
      // Other findings of the run are left out, so the test does not depend on them.
      if (b.name.find("Tel") != std::string::npos) telefon.push_back(b);
    }
    // Guards the loop, which reads both lists with one index.
    ASSERT_EQ(telefon.size(), f.nummern.size()) << f.telefon;
    for (std::size_t i = 0; i < telefon.size(); ++i) {
      EXPECT_EQ(telefon[i].nummer, f.nummern[i]) << f.telefon;
      EXPECT_EQ(telefon[i].name, "/Erkl/Allg/Kon:takt/Tel.fon");
      // Messages render the field through the host's data, with the host's names.
      EXPECT_NE(telefon[i].meldung.find("Kon:takt"), std::string::npos) << telefon[i].meldung;
      EXPECT_EQ(telefon[i].meldung.find("__"), std::string::npos) << telefon[i].meldung;
      // Findings on one field instance hand the host one identifier object.
      EXPECT_EQ(telefon[i].identifier, telefon[0].identifier);
    }
  }
}

}  // namespace
