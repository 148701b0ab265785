// With index fields the formal check stores the accepted values in identifier
// order after the check, so that an entry found by its key does not depend on
// the order in which the data hand out their values.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/data/DataStore.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/ValidationCommand.h"
#include "testkit/KxmlTargets.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/execution/RunFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// The test data kind with "Bez" as index field of the repeated group /Erkl/Pos.
struct MitIndexFeld {
  TestTabellen tabellen;
  MetaDatenartVZApp app;
  MitIndexFeld() : app(build(tabellen)) {
    app.getMetaDataValidierung().setZulaessigeZeichen(
        ZulaessigeZeichen(testZulaessigeZeichen().begin(), testZulaessigeZeichen().end()));
    app.getMetaDataValidierung().setZulaessigeZeichenfolgen(TrieNode());
  }
  static MetaDatenartVZApp build(TestTabellen& t) {
    t.feld("/Erkl/Pos/Bez").indexField = true;
    t.containerAt("/Erkl/Pos").indexFelder = "Bez";
    return t.build();
  }
};

using Wert = std::pair<RtExternalIdentifier, std::string>;

// The amount of the entry whose index field holds "A", after the check of the values in the order given.
std::string betragOfKeyA(const std::vector<Wert>& werte) {
  MitIndexFeld art;
  ListDaten daten;
  for (const auto& [identifier, text] : werte) daten.addWert(identifier, text);
  ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  HandValidator regeln;
  ValidationCommand command(regeln, ValidierungsModus(), art.app.getMetaDataValidierung(), logger);
  command.getDataStore().setDaten(&daten);
  command.checkFormal(ergebnis);
  EXPECT_EQ(ergebnis.getAnzahl(), 0);
  const RtInternalIdentifier betrag("Betrag", {1, -4, 1}, -2, "", SemanticIndexSpec(std::string("A")));
  return std::string(command.getDataStore().getValue(betrag));
}

}  // namespace

TEST(IndexFieldOrder, TheLaterEntryInIdentifierOrderWinsWhateverOrderTheDataHaveTheirValuesIn) {
  const Wert bez1{RtExternalIdentifier("/Erkl/Pos/Bez", {1, 1, 1}), "A"};
  const Wert bez3{RtExternalIdentifier("/Erkl/Pos/Bez", {1, 3, 1}), "A"};
  const Wert betrag1{RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 1, 1}), "10"};
  const Wert betrag3{RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 3, 1}), "30"};
  EXPECT_EQ(betragOfKeyA({bez1, bez3, betrag1, betrag3}), "30");
  EXPECT_EQ(betragOfKeyA({betrag3, bez3, betrag1, bez1}), "30");
}
