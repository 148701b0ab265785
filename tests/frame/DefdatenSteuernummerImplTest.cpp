/*
 * Tests the adapter that passes the host's tax-number definitions on, with the built-in
 * definitions and without a host. A layout is returned as a reference to a record that the next
 * call of the same getter overwrites, so callers must take what they need before asking again.
 * Unknown lands and a missing host give empty records or false instead of an exception.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/adapters/DefdatenSteuernummerImpl.h"
#include "host/api/SteuernummerDefinitionen.h"

namespace olva::krv2 {
namespace {

// One static set for all tests; it outlives every adapter that is given its address.
const subhost::SteuernummerDefinitionen& host() {
  static const subhost::SteuernummerDefinitionen defs = subhost::SteuernummerDefinitionen::builtIn();
  return defs;
}

TEST(DefdatenSteuernummerImpl, CopiesTheHostsRecordsAndKeepsThemUntilTheNextCall) {
  const DefdatenSteuernummerImpl defs(&host());
  const auto& layout = defs.getFormatierung(26);
  EXPECT_EQ(layout.getStellenFinanzamt(), 2);
  EXPECT_EQ(layout.getStellenBezirk(), 3);
  EXPECT_EQ(layout.getStellenUnterscheidung(), 4);
  EXPECT_EQ(layout.getStellenPruefziffer(), 1);
  // Joined with "|" to show blanks and empty texts: "0", a blank, a blank and nothing.
  EXPECT_EQ(layout.getText1() + "|" + layout.getText2() + "|" + layout.getText3() + "|" + layout.getText4(),
            "0| | |");
  // The result is ignored on purpose: the call changes what layout refers to, from 3 digits to 4.
  defs.getFormatierung(51);
  EXPECT_EQ(layout.getStellenBezirk(), 4);  // the same record, refilled

  const auto& method = defs.getPruefziffernverfahren(28, 2893, 815);
  EXPECT_EQ(method.getBezeichnung(), "2er-Verfahren");
  // Twelve entries, as many as there are Summanden; the nonzero ones are powers of two falling
  // from 512 to 2.
  EXPECT_EQ(method.getFaktoren(), (std::vector<int32_t>{0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2}));
  EXPECT_EQ(method.getSummanden().size(), 12u);

  EXPECT_EQ(defs.getNegativmuster(91).size(), 2u);
  std::string kuerzel;
  defs.getLandeskuerzel(kuerzel, 91);
  EXPECT_EQ(kuerzel, "BY");
  EXPECT_TRUE(defs.isGueltigeBundesfinanzamtsnummer(9181));
  EXPECT_FALSE(defs.isGueltigeBundesfinanzamtsnummer(9198));
  EXPECT_TRUE(defs.isGueltigesLaenderkuerzel("NW"));
  EXPECT_TRUE(defs.isGueltigeEWAzFinanzamtsnummer(2893));
}

TEST(DefdatenSteuernummerImpl, UnknownLandsAndMissingHostGiveEmptyAnswers) {
  for (const plugin2::iface::IHostStNrDefinitionen* source : {static_cast<const plugin2::iface::IHostStNrDefinitionen*>(&host()),
                                                              static_cast<const plugin2::iface::IHostStNrDefinitionen*>(nullptr)}) {
    const DefdatenSteuernummerImpl defs(source);
    // Fills the record with a known land first, so that values left over from it would show up in
    // the answer for 99.
    defs.getFormatierung(28);
    const auto& layout = defs.getFormatierung(99);
    EXPECT_EQ(layout.getStellenBezirk(), 0);
    EXPECT_EQ(layout.getText3(), "");
    EXPECT_EQ(defs.getPruefziffernverfahren(99, 9900, 1).getBezeichnung(), "");
    EXPECT_TRUE(defs.getNegativmuster(99).empty());
    // Starts with a text to prove that the call clears it and does not just leave it alone.
    std::string kuerzel = "alt";
    defs.getLandeskuerzel(kuerzel, 99);
    EXPECT_EQ(kuerzel, "");
    EXPECT_FALSE(defs.isGueltigesLaenderkuerzel("XX"));
  }
  // Checked apart from the loop because with a host 9181 is a valid Bundesfinanzamtsnummer, as the
  // first test shows.
  const DefdatenSteuernummerImpl none(nullptr);
  EXPECT_FALSE(none.isGueltigeBundesfinanzamtsnummer(9181));
  EXPECT_FALSE(none.isGueltigeEWAzFinanzamtsnummer(9181));
}

}  // namespace
}  // namespace olva::krv2
