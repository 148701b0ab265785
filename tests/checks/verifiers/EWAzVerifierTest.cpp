/*
 * Tests verification of file numbers and their conversion between an internal digit string and a
 * display form ending in "@" and a state abbreviation. Verification answers with an id, 0 for
 * valid, while a conversion returns a value together with an error text that is empty on success.
 * Both need the host's definition data, here a fake that each test builds and alters for itself.
 * The last two tests cover the mask compiler and the built-in office lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "runtime/checks/verifiers/EWAzLaender.h"
#include "runtime/checks/verifiers/EWAzVerifier.h"
#include "runtime/checks/verifiers/PseudoMuster.h"
#include "tests/checks/ErrorOf.h"
#include "tests/checks/verifiers/FakeDefdatenSteuernummer.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;
using krv_test::FakeDefdatenSteuernummer;

const EWAzVerifier& ewaz = EWAzVerifier::getInstance();
const std::string kFehler = "Sie haben ein ungültiges Aktenzeichen angegeben.";

// Returns a new object on each call, so a test can add an office or remove a state without
// affecting the others.
FakeDefdatenSteuernummer definitionen() {
  FakeDefdatenSteuernummer defs;
  defs.laenderkuerzel = {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH"};
  return defs;
}

// A valid file number of each check method, in both forms.
struct Beispiel {
  // Label for failure messages only; the state itself is taken from the numbers.
  const char* land;
  // The internal form puts the state digits first and a kind digit after the office. Bavaria's 9
  // 123 4 45678901231235 is displayed as 123 45678901231235@BY: the 9 becomes BY and the 4 is
  // dropped, to be put back on the return trip.
  const char* intern;
  const char* anzeige;
};

constexpr Beispiel kBeispiele[] = {
    {"BY, method 0", "9123445678901231235", "12345678901231235@BY"},
    {"BB, method 0", "3048412345678901232", "04812345678901232@BB"},
    {"BW, method 1", "2801412345678901236", "0112345678901236@BW"},
    {"HE, method 1", "2601412345678901236", "0112345678901236@HE"},
    {"NI, method 2", "2313412345678901231", "1312345678901231@NI"},
    {"NW, method 4", "510151231567899", "1011231567899@NW"},
    {"BE, tax-number check", "1123081508150", "2381508150@BE"},
    {"SH, tax-number check", "2171081508155", "7181508155@SH"},
    {"SH, district 898", "2171089850817", "7189850817@SH"},
};

TEST(EWAzVerifier, ValidNumbersOfEveryMethodConvertBothWays) {
  const FakeDefdatenSteuernummer defs = definitionen();
  for (const auto& b : kBeispiele) {
    EXPECT_EQ(ewaz.verify(b.intern, &defs), 0) << b.land;
    const KonvertierungsErgebnis anzeige = ewaz.convertToDisplay(b.intern, &defs);
    EXPECT_EQ(anzeige.wert, b.anzeige) << b.land;
    EXPECT_EQ(anzeige.fehlertext, "") << b.land;
    const KonvertierungsErgebnis intern = ewaz.convertFromDisplay(b.anzeige, &defs);
    EXPECT_EQ(intern.wert, b.intern) << b.land;
    EXPECT_EQ(intern.fehlertext, "") << b.land;
  }
}

TEST(EWAzVerifier, VerificationIds) {
  const FakeDefdatenSteuernummer defs = definitionen();
  // Same data plus office 9116, so one number can be shown to change from 1602 to 0 through the
  // host's list alone.
  FakeDefdatenSteuernummer nimmt9116 = definitionen();
  nimmt9116.ewazFinanzaemter = {9116};
  const struct {
    const char* name;
    const char* wert;
    // 0 means valid, 1601 a wrong shape, 1602 an unknown office, 1603 a failed check digit and
    // 1606 a kind digit the state does not allow. The order matters: 9101545678901231235 has both
    // an unknown office and kind digit 5, and the office is reported.
    std::int32_t id;
    const FakeDefdatenSteuernummer* mit;
  } cases[] = {
      {"wrong check digit", "9123445678901231234", 1603, &defs},
      {"kind digit 5 in Bavaria", "9123545678901231235", 1606, &defs},
      {"office 9116 is not built in", "9116445678901231230", 1602, &defs},
      {"office 9116 accepted by the host", "9116445678901231230", 0, &nimmt9116},
      {"unknown office before the kind digit", "9101545678901231235", 1602, &defs},
      {"one digit short", "912344567890123123", 1601, &defs},
      {"kind digit outside 0, 4, 5", "9123145678901231235", 1601, &defs},
      {"NW: position 8 must be 1 or 3", "510151232567899", 1601, &defs},
      {"NW: kind digit 4", "510141231567899", 1606, &defs},
      {"SH: district 000", "2171000050815", 1601, &defs},
      {"SH: district 899", "2171089950811", 1601, &defs},
      {"BE: tax-number check fails", "1123081508151", 1603, &defs},
      {"no state 19", "1923445678901231235", 1601, &defs},
      {"state 1", "1", 1601, &defs},
      {"letters", "ab", 1601, &defs},
      {"empty", "", 1601, &defs},
  };
  // "Position 8" in the NW case counts from 0: it is the ninth digit, 1 in the valid example and 2
  // here.
  for (const auto& c : cases) EXPECT_EQ(ewaz.verify(c.wert, c.mit), c.id) << c.name;
}

// Conversion from the display form does not verify: the Bavarian result ends in 4 and would fail
// with 1603. In the BW values the grouping depends on the digit after 234: with 9 come six and
// three digits, with 7 five and four.
TEST(EWAzVerifier, ConvertsDisplayValues) {
  const FakeDefdatenSteuernummer defs = definitionen();
  const struct {
    const char* anzeige;
    const char* intern;
  } cases[] = {
      {"123-456-7890-123-123-4@BY", "9123445678901231234"},
      {"123 456 7890 123 123 4@BY", "9123445678901231234"},
      {"123/456/7890/123/123/4@BY", "9123445678901231234"},
      {"123.456.7890.123.123.4@BY", "9123445678901231234"},
      {"12345678901231234@BY", "9123445678901231234"},
      {"01-234-9-567890-123-4@BW", "2801423495678901234"},
      {"01-234-7-56789-0123-4@BW", "2801423475678901234"},
  };
  for (const auto& c : cases) {
    const KonvertierungsErgebnis ergebnis = ewaz.convertFromDisplay(c.anzeige, &defs);
    EXPECT_EQ(ergebnis.wert, c.intern) << c.anzeige;
    EXPECT_EQ(ergebnis.fehlertext, "") << c.anzeige;
  }
}

TEST(EWAzVerifier, FailedConversionsKeepTheValue) {
  const FakeDefdatenSteuernummer defs = definitionen();
  FakeDefdatenSteuernummer ohneBayern = definitionen();
  // The abbreviation is well known but missing from the host's list, and that alone must make the
  // conversion fail.
  ohneBayern.laenderkuerzel.erase("BY");
  const struct {
    const char* wert;
    const FakeDefdatenSteuernummer* mit;
  } vonAnzeige[] = {
      {"123-456-7890-123-123-4@BX", &defs},      // no such abbreviation
      {"123-456-7890-123-123-4@BY", &ohneBayern},  // the host does not accept it
      {"123-456-7890-123-123-4@", &defs},
      {"123-456-7890-123-123-4", &defs},
      {"123-456-7890-123-123@BY", &defs},        // does not fit the mask
      {"123--456-7890-123-123-4@BY", &defs},     // two separators
      {"BY", &defs},
      {"", &defs},
  };
  for (const auto& c : vonAnzeige) {
    const KonvertierungsErgebnis ergebnis = ewaz.convertFromDisplay(c.wert, c.mit);
    // On failure the input comes back unchanged beside the error text, so callers have to test
    // fehlertext and not wert.
    EXPECT_EQ(ergebnis.wert, c.wert);
    EXPECT_EQ(ergebnis.fehlertext, kFehler) << c.wert;
  }
  // Towards the display form the number is verified first; the wrong check digit 4 stops it, and
  // the text gains an introductory sentence.
  const KonvertierungsErgebnis ungueltig = ewaz.convertToDisplay("9123445678901231234", &defs);
  EXPECT_EQ(ungueltig.wert, "9123445678901231234");
  EXPECT_EQ(ungueltig.fehlertext, "Konvertiere nur gültige Aktenzeichen. " + kFehler);
}

TEST(EWAzVerifier, MissingDefinitionDataIsARuntimeError) {
  // The values are valid, so the null pointer is the sole cause of the error.
  const std::function<void()> calls[] = {
      [] { ewaz.verify("9123445678901231235", nullptr); },
      [] { ewaz.convertFromDisplay("12345678901231235@BY", nullptr); },
      [] { ewaz.convertToDisplay("9123445678901231235", nullptr); },
  };
  for (const auto& call : calls) EXPECT_EQ(errorOf(call), "Der Parameter IDefdatenSteuernummer ist nullptr.");
}

TEST(EWAzVerifier, PseudoPatternCompiler) {
  // Z becomes a digit, B a capital letter and "-" at most one separator out of space, slash, dot
  // and hyphen; 9, @, | and 7 stay as they are. A slash is thus allowed in a value but not in the
  // mask itself.
  EXPECT_EQ(pseudoMusterAlsRegex("ZZ-9@BB|7"), "\\d\\d[ \\/\\.-]{0,1}9@[A-Z][A-Z]|7");
  EXPECT_EQ(errorOf<std::domain_error>([] { pseudoMusterAlsRegex("ZZ/Z"); }),
            "Unhandled character in pseudo-regex encountered: '/'");
}

TEST(EWAzVerifier, BuiltInTaxOffices) {
  const auto& berlin = ewazFinanzaemter(11);
  for (std::int32_t nummer : {1100, 1114, 1116, 1199}) EXPECT_EQ(berlin.count(nummer), 1u) << nummer;
  // Numbers in gaps and just outside the list must be absent: 1115 lies between the two listed
  // offices 1114 and 1116.
  for (std::int32_t nummer : {1115, 1128, 1191, 1099}) EXPECT_EQ(berlin.count(nummer), 0u) << nummer;
  EXPECT_EQ(ewazFinanzaemter(51).size(), 83u);
  EXPECT_EQ(ewazFinanzaemter(22), (std::set<std::int32_t>{2216}));
  // A state without a list gives an empty set and no error.
  EXPECT_TRUE(ewazFinanzaemter(99).empty());
}

}  // namespace
