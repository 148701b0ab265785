/*
 * Checks a field type chosen by its name: which error key belongs to an error id, what a check of
 * a value returns, and when a value is converted for display or back. The constructor accepts
 * unknown names, so each outcome, be it a value, an error id or a std::runtime_error, comes from
 * the method called afterwards. The last test covers PruefErgebnis by itself, the result type that
 * the checks return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/checks/verifiers/VordefinierterFeldtyp.h"

namespace dravelrules_51_0 {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(VordefinierterFeldtyp, FehlerKeyDesTyps) {
  EXPECT_EQ(VordefinierterFeldtyp("IBAN").getErrorKey(601), "ungueltigeIBAN");
  // The key cannot be built by putting a prefix before the type name: "UStIdNr" gives "UStIDNr"
  // and "IDNr" gives "IDNummer".
  EXPECT_EQ(VordefinierterFeldtyp("UStIdNr").getErrorKey(905), "ungueltigeUStIDNr");
  EXPECT_EQ(VordefinierterFeldtyp("IDNr").getErrorKey(701), "ungueltigeIDNummer");
  // 705 marks a test identification number, whatever the type.
  EXPECT_EQ(VordefinierterFeldtyp("IDNr").getErrorKey(705), "testIDNummer");
  EXPECT_EQ(VordefinierterFeldtyp("EMail").getErrorKey(705), "testIDNummer");
  EXPECT_THAT([] { VordefinierterFeldtyp("Unsinn").getErrorKey(1); },
              ThrowsMessage<std::runtime_error>(StrEq("FeldtypName nicht unterstuetzt!")));
}

TEST(VordefinierterFeldtyp, PrueftMitDemVerifierDesTyps) {
  const VordefinierterFeldtyp iban("IBAN");
  const PruefErgebnis gut = iban.verify("DE89370400440532013000", nullptr);
  EXPECT_EQ(gut.getFehlerId(), 0);
  // Set for a good value as well: it says that verify has reported nothing itself, not that there
  // is an error.
  EXPECT_TRUE(gut.isNochZuMelden());
  // Differs from the good value just in the check digits, 88 instead of 89.
  const PruefErgebnis schlecht = iban.verify("DE88370400440532013000", nullptr);
  EXPECT_EQ(schlecht.getFehlerId(), 604);
  EXPECT_EQ(schlecht.getMeldeErgebnis(), 1);
  EXPECT_TRUE(schlecht.isNochZuMelden());
}

// An unknown type name fails where the type is used, not where it is built.
TEST(VordefinierterFeldtyp, UnbekannterTypScheitertBeimGebrauch) {
  // Type names are case-sensitive, so "iban" is unknown although "IBAN" is a type.
  const VordefinierterFeldtyp typ("iban");
  EXPECT_THAT([&] { typ.verify("x", nullptr); },
              ThrowsMessage<std::runtime_error>(StrEq("Ungueltiger Vordefinierter Typ")));
}

TEST(VordefinierterFeldtyp, LeererWertWirdNichtKonvertiert) {
  // "Unsinn" gets the same answer as real types, so for an empty value the unknown name raises no
  // exception.
  for (const char* typ : {"IBAN", "Steuernummer", "Unsinn"}) {
    for (bool option : {false, true}) {
      const KonvertierungsErgebnis k =
          VordefinierterFeldtyp(typ).convert("", option, KonvertierungsRichtung::ZurAnzeige, nullptr);
      EXPECT_EQ(k.wert, "");
      EXPECT_EQ(k.fehlertext, "Wert mit der Laenge 0 wird nicht konvertiert.") << typ;
    }
  }
}

TEST(VordefinierterFeldtyp, NurSteuernummerTypenKonvertieren) {
  // Without the option even a tax-number type copies the value.
  for (const char* typ : {"IBAN", "EMail", "Steuernummer"}) {
    for (auto richtung : {KonvertierungsRichtung::ZurAnzeige, KonvertierungsRichtung::AusAnzeige}) {
      const KonvertierungsErgebnis k = VordefinierterFeldtyp(typ).convert("21/815/08150", false, richtung, nullptr);
      EXPECT_EQ(k.wert, "21/815/08150") << typ;
      EXPECT_TRUE(k.isFehlerfrei()) << typ;
    }
  }
  // The option alone is not enough either: a type that is no tax number copies the value even when
  // it is set.
  const KonvertierungsErgebnis iban =
      VordefinierterFeldtyp("IBAN").convert("DE89", true, KonvertierungsRichtung::AusAnzeige, nullptr);
  EXPECT_EQ(iban.wert, "DE89");
}

TEST(VordefinierterFeldtyp, PruefungOhneKonvertierungMeldetNichtSelbst) {
  int meldungen = 0;
  const auto melde = [&meldungen](const std::string&, const std::string&) { return ++meldungen; };
  for (bool option : {false, true}) {
    const PruefErgebnis e = VordefinierterFeldtyp("BIC").checkWithConversion("ABCDUSFF", option, nullptr, melde);
    EXPECT_EQ(e.getFehlerId(), 102);
    EXPECT_TRUE(e.isNochZuMelden());
  }
  // The callback was not called although the value failed with 102; reporting is left to the
  // caller, which isNochZuMelden tells it.
  EXPECT_EQ(meldungen, 0);
}

TEST(PruefErgebnis, AusMeldung) {
  // The 2 is the answer to a report already made and no error id, so the error id stays 0 and
  // nothing is left to report.
  const PruefErgebnis e = PruefErgebnis::ausMeldung(2);
  EXPECT_EQ(e.getFehlerId(), 0);
  EXPECT_EQ(e.getMeldeErgebnis(), 2);
  EXPECT_FALSE(e.isNochZuMelden());
}

}  // namespace
}  // namespace dravelrules_51_0
