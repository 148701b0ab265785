// Values against the form's field table, through the single-value check and
// the conversion of its meta fields and the character set of its meta data.

#include <gtest/gtest.h>

#include <string>

#include "generated/Meta_olva_q71_2022.h"
#include "runtime/formal/LegalCharTester.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/meta/FormalUngueltigException.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "tests/checks/ErrorOf.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::Meta_olva_q71_2022;

const Meta_olva_q71_2022& meta() { return dynamic_cast<const Meta_olva_q71_2022&>(*Meta_olva_q71_2022::getInstance()); }

const IMetaFeld& feld(const std::string& id) { return *meta().getModel().getFeldByUniqueName(id); }

bool gueltig(const std::string& id, const std::string& wert) {
  try {
    return boost::any_cast<bool>(feld(id).getWertParams(KEY_Validierung, {MetaWert(wert)}));
  } catch (const std::runtime_error&) {
    return false;
  }
}

TEST(FeldTabellePruefung, ValuesOfTheFormatParameterSets) {
  const struct {
    const char* feld;
    const char* wert;
    bool gueltig;
  } faelle[] = {
      {"E3000601", "1", true},  // P01 yes box
      {"E3000601", "X", false},
      {"E3000601", "2", false},
      {"E3002301", "22000", true},  // P12: at most 22000, whole euros, 5 digits
      {"E3002301", "22001", false},
      {"E3002301", "100,50", false},
      {"E3002301", "100000", false},
      {"E3002401", "-500", true},  // P13: signed whole euros
      {"E3002401", "500,00", false},
      {"E3003304", "-78375,00", true},  // P14: signed, exactly two decimals
      {"E3003304", "78375", false},
      {"E3003304", "78375,0", false},
      {"E3102901", "10,00", true},  // P15: no sign, exactly two decimals
      {"E3102901", "-10,00", false},
      {"E3106101", "10", true},  // P16: no sign, whole euros
      {"E3106101", "-10", false},
      {"E3007404", "12,50", true},  // P18: plain number, no sign
      {"E3007404", "-12,50", false},
      {"AbsPlz", "80802", true},  // P33: pattern before lengths
      {"AbsPlz", "1234", false},
      {"AbsPlz", "123456", false},
      {"Zeitraum", "2022", true},  // P30
      {"Zeitraum", "22", false},
      {"Zeitraum", "20a2", false},
      {"OrdNrArt", "S", true},  // P37
      {"OrdNrArt", "O", true},
      {"OrdNrArt", "X", false},
      {"Unterfallart", "50", true},  // P25
      {"Unterfallart", "51", false},
      {"Vorgang", "01", true},  // P26
      {"Vorgang", "02", false},
      {"E3002203", "3", true},  // P09
      {"E3002203", "4", false},
      {"E3000901", "Zeile eins", true},  // P02: no line feed without a pattern
      {"E3000901", "Zeile eins\nZeile zwei", false},
  };
  for (const auto& f : faelle) EXPECT_EQ(gueltig(f.feld, f.wert), f.gueltig) << f.feld << " '" << f.wert << "'";
}

TEST(FeldTabellePruefung, TheSetsOwnMessageIsReportedForAPatternMismatch) {
  const std::string prefix = "' ist mit der gegebenen Darstellungsinformation formal ungueltig: ";
  const struct {
    const char* feld;
    const char* wert;
    const char* meldungsanfang;
  } faelle[] = {
      {"AbsPlz", "1234", "Die Angabe der Absenderangabe \"Postleitzahl\" im Feld '$"},
      {"AbsPlz", "123456", "Die Angabe der Absenderangabe \"Postleitzahl\" im Feld '$"},
      {"Zeitraum", "20a2", "Der Veranlagungszeitraum ist im Feld '$"},
      {"Vorgang", "02", "Bei der Umsatzsteuererklärung ist im Feld '$"},
  };
  for (const auto& f : faelle) {
    const std::string fehler =
        krv_test::errorOf<FormalUngueltigException>([&] { feld(f.feld).convert(f.wert, nullptr, true, nullptr); });
    EXPECT_EQ(fehler.rfind("Der Wert '" + std::string(f.wert) + prefix + f.meldungsanfang, 0), 0u) << fehler;
  }
}

TEST(FeldTabellePruefung, MetaLengthsAndFormatLengthsOfAbsPlz) {
  EXPECT_EQ(boost::any_cast<int>(feld("AbsPlz").getWert(KEY_MinLaenge)), 5);
  const IFormatDefinition* format = meta().getMetaDataValidierung().getFormatDefinition("AbsPlz");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(boost::any_cast<int>(*format->getAttribut(KEY_MinLaenge)), 1);
}

TEST(FeldTabellePruefung, CharacterSetOfTheForm) {
  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  const LegalCharTester tester(m.getZulaessigeZeichen(), m.getZulaessigeZeichenfolgen());
  const struct {
    const char* wert;
    bool erlaubt;
  } faelle[] = {
      {"Stra\xC3\x9F"
       "e 1\n\r",
       true},                              // ß, line feed, carriage return
      {"100 \xE2\x82\xAC", true},          // euro sign
      {"\xC5\x92\xC5\xA0\xC5\xB8", true},  // Œ Š Ÿ
      {"a\xC2\xA0"
       "b",
       false},              // no-break space
      {"\xC2\xA9", false},  // ©
      {"a\xC2\xAD"
       "b",
       false},              // soft hyphen
      {"\xC2\xB6", false},  // pilcrow
      {"\xC2\xB7", false},  // middle dot
      {"a\tb", false},      // tab
      {"\xC4\x80", false},  // Ā, above U+00FF and not listed
  };
  for (const auto& f : faelle) EXPECT_EQ(tester.test(f.wert), f.erlaubt) << f.wert;
}

}  // namespace
