/*
 * Fills result objects one after another and side by side on one thread and compares every finding
 * with what was put in. Each round uses its own tag and count, so a finding left over from another
 * result shows up as a wrong text or a wrong size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/formal/ErgebnisFacade.h"

using dravelrules_51_0::ErgebnisEintrag;
using dravelrules_51_0::ErgebnisFacade;
using dravelrules_51_0::RtExternalIdentifier;

// Results take the room of results gone before on their thread: however many
// findings those held, and with one still alive, a result holds exactly its own.
TEST(ErgebnisFacade, AResultAfterOthersHoldsOnlyItsFindings) {
  // Number, message and index all derive from i, so a finding in the wrong place is noticed too.
  const auto fill = [](ErgebnisFacade& ergebnis, int count, const std::string& tag) {
    for (int i = 0; i < count; ++i) {
      ergebnis.addFinding(i % 3, "Pfad" + tag, std::to_string(i), RtExternalIdentifier("/Erkl/F", {i + 1}),
                          tag + " Meldung " + std::to_string(i));
    }
  };
  const auto expectHolds = [](const ErgebnisFacade& ergebnis, int count, const std::string& tag) {
    const std::vector<ErgebnisEintrag>& eintraege = ergebnis.getEintraege();
    // Ends the lambda on a wrong size, before the loop could index past the end.
    ASSERT_EQ(eintraege.size(), static_cast<std::size_t>(count)) << tag;
    for (int i = 0; i < count; ++i) {
      const ErgebnisEintrag& e = eintraege[static_cast<std::size_t>(i)];
      EXPECT_EQ(e.art, i % 3);
      EXPECT_EQ(e.regelPfad, "Pfad" + tag);
      EXPECT_EQ(e.regelNummer, std::to_string(i));
      EXPECT_EQ(e.meldung, tag + " Meldung " + std::to_string(i));
      EXPECT_EQ(e.identifier, RtExternalIdentifier("/Erkl/F", {i + 1}));
    }
  };
  // A large result is followed by a small one and later an empty one, where leftovers would show.
  const std::vector<int> counts = {5, 300, 2, 0, 40};
  for (std::size_t round = 0; round < counts.size(); ++round) {
    const std::string tag = "R" + std::to_string(round);
    ErgebnisFacade first;
    fill(first, counts[round], tag);
    {
      ErgebnisFacade alongside;
      fill(alongside, 3, tag + "b");
      expectHolds(alongside, 3, tag + "b");
    }
    // Checked after the second result is gone, so its release must not have touched this one.
    expectHolds(first, counts[round], tag);
    EXPECT_EQ(first.getAnzahl(), counts[round]);
  }
}
