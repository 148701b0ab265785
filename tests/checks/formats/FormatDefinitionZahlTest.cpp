/*
 * Checks number formats: which step of the check refuses a value, with which key and message, and
 * how numbers are converted, compared and described. Most of it is a table of cases run as a
 * parameterized test; each one builds a format from a shared record and checks one text under its
 * own decimal separator. A check stops at the first failing step, so a case with several faults
 * fixes the order of the steps. The remaining tests cover silent checks, records refused at
 * construction, attributes, default values and the factory's answer to unknown codes.
 */
#include <gtest/gtest.h>

#include "runtime/checks/formats/FormatDefinitionFactory.h"
#include "runtime/checks/formats/FormatDefinitionZahl.h"
#include "tests/checks/ErrorOf.h"
#include "tests/checks/formats/FormatPruefung.h"

namespace krv_test {
namespace {

// vorzeichen, null, fuehrendeNullen, vorkomma, nachkomma, maxNachkomma, minLaenge, minLaengeAttribut,
// maxLaenge, maxLaengeAttribut, geldBetrag, minWert, maxWert
const FormatParameterZahl kGanzzahl{false, true, false, -1, 0, -1, -1, 1, -1, 15, false, "", ""};
const FormatParameterZahl kGanzzahlMitVorzeichen{true, true, false, -1, 0, -1, -1, 1, -1, 15, false, "", ""};
const FormatParameterZahl kZahlOhneNull{false, false, false, -1, 0, -1, -1, 1, -1, 15, false, "", ""};
// Minimum and maximum decimals are both 2, so the separator and exactly two decimals are required.
const FormatParameterZahl kGeldMitCent{true, true, false, -1, 2, 2, -1, 1, -1, 16, true, "", ""};
const FormatParameterZahl kGeldOhneCent{false, false, false, -1, 0, -1, -1, 1, -1, 15, true, "", ""};
// Digit limit and value limit are set together so that a case can show which is tested first:
// 123456 breaks both and reports the digits.
const FormatParameterZahl kFuenfStellen{false, true, false, 5, 0, -1, -1, 1, -1, 5, false, "", "22000"};
// No required decimals but a maximum of 2 makes the fraction optional: "12" and "0,50" pass,
// "1,234" does not.
const FormatParameterZahl kOptionaleNachkomma{false, true, false, -1, 0, 2, -1, 1, -1, 15, false, "", ""};
// With the maximum left at -1 the 3 is an exact number of decimals, not a lower bound. Leading
// zeros are allowed, so "007.250" is valid.
const FormatParameterZahl kDreiNachkomma{false, true, true, -1, 3, -1, -1, 1, -1, 15, false, "", ""};
// Leading zeros have to be allowed here, or "010" would fail on them before reaching the value
// test. The value limit is text with a decimal comma; 010 is below 10,5 and 011 is above it.
const FormatParameterZahl kLaengen{false, true, true, -1, 0, -1, 3, 3, 5, 5, false, "10,5", ""};
const FormatParameterZahl kEinsBisDreiNachkomma{false, true, true, -1, 1, 3, -1, 1, -1, 15, false, "", ""};

// A failing case needs either a catalogue number or a text, because the test builds a string from
// the text when the number is 0. Valid cases may leave both unset, as the test returns before
// reading them.
struct Fall {
  const char* name;
  const FormatParameterZahl* record;
  char trenner;  // the run's decimal separator
  const char* wert;
  const char* key;  // empty: valid
  int katalogId;    // the message is that text without further placeholders; 0: see text
  const char* text;
};

// What the case checks: the value and the key it expects.
std::ostream& operator<<(std::ostream& out, const Fall& f) {
  // GoogleTest finds this operator through the namespace of Fall and uses it to print the
  // parameter; without it the output would be the raw bytes of the struct, pointers included.
  return out << "'" << f.wert << "' -> " << (*f.key != '\0' ? f.key : "valid");
}

// Some pairs differ only in the record. "-0" reports the sign for a plain number but the zero for
// money without cents, and "+5" gets another text when a minus sign is allowed. The digit limit
// counts digits only: "-1234567890123,45" has 13 + 2 = 15 and passes despite its 17 characters. A
// lone sign, a separator at either end and broken UTF-8 count as invalid characters.
const Fall kFaelle[] = {
    {"plus_before_shape", &kGanzzahl, ',', "+5", "zahlMitPlus", 7, nullptr},
    {"plus_with_sign_allowed", &kGanzzahlMitVorzeichen, ',', "+5", "zahlMitPlus", 8, nullptr},
    {"grouping_comma_display", &kGeldMitCent, ',', "1.000,00", "zahlHatUngueltigeZeichen", 0,
     "Feld '$Feld$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. "
     "Leerzeichen oder Punkte sind nicht zulässig."},
    {"leading_blank", &kGanzzahl, ',', " 12", "zahlHatUngueltigeZeichen", 1, nullptr},
    {"comma_with_point_display", &kGeldMitCent, '.', "12,5", "zahlHatUngueltigeZeichen", 0,
     "Feld '$Feld$': Geldbeträge müssen vom Format '0.00' oder '-0.00' mit genau 2 Nachkommastellen sein. "
     "Leerzeichen oder Kommata sind nicht zulässig."},
    {"sixteen_digits", &kGanzzahl, ',', "1234567890123456", "stelligkeitZuLang", 0,
     "Das Feld '$Feld$' darf nur maximal 15 Stellen umfassen."},
    {"fifteen_digits_sign_separator", &kGeldMitCent, ',', "-1234567890123,45", "", 0, nullptr},
    {"money_without_separator", &kGeldMitCent, ',', "12", "zahlOhneDezimalTrenner", 0,
     "Feld '$Feld$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. "
     "Leerzeichen oder Punkte sind nicht zulässig."},
    {"money_one_decimal", &kGeldMitCent, ',', "12,5", "zahlFalscheAnzahlNachkommastellen", 0,
     "Feld '$Feld$': Geldbeträge müssen vom Format '0,00' oder '-0,00' mit genau 2 Nachkommastellen sein. "
     "Leerzeichen oder Punkte sind nicht zulässig."},
    {"money_negative_zero", &kGeldMitCent, ',', "-0,00", "zahlNullEnthaeltVorzeichen", 0,
     "Feld '$Feld$': Unzulässiges Vorzeichen. Der Betrag 0,00 sowie positive Beträge müssen ohne Vorzeichen "
     "eingegeben werden."},
    {"money_negative_cents", &kGeldMitCent, ',', "-12,50", "", 0, nullptr},
    {"money_no_cents_negative", &kGeldOhneCent, ',', "-5", "zahlMitVorzeichen", 24, nullptr},
    {"money_no_cents_negative_zero", &kGeldOhneCent, ',', "-0", "zahlIstNull", 15, nullptr},
    {"money_no_cents_separator", &kGeldOhneCent, ',', "5,0", "zahlHatDezimalTrenner", 22, nullptr},
    {"number_negative_zero", &kZahlOhneNull, ',', "-0", "zahlMitVorzeichen", 7, nullptr},
    {"number_zero", &kZahlOhneNull, ',', "0", "zahlIstNull", 15, nullptr},
    {"number_separator", &kGanzzahl, ',', "5,0", "zahlHatDezimalTrenner", 9, nullptr},
    {"above_max_value", &kFuenfStellen, ',', "22001", "zahlZuGross", 0,
     "Der im Feld '$Feld$' eingegebene Wert muss kleiner oder gleich 22000 sein."},
    {"too_many_digits_first", &kFuenfStellen, ',', "123456", "zahlZuvieleVorkommastellen", 0,
     "Das Feld '$Feld$' darf maximal 5 Stellen enthalten."},
    {"at_max_value", &kFuenfStellen, ',', "22000", "", 0, nullptr},
    {"leading_zero", &kGanzzahl, ',', "05", "zahlHatFuehrendeNullen", 17, nullptr},
    {"leading_zero_negative", &kGanzzahlMitVorzeichen, ',', "-007", "zahlHatFuehrendeNullen", 17, nullptr},
    {"zero", &kGanzzahl, ',', "0", "", 0, nullptr},
    {"zero_fraction", &kOptionaleNachkomma, ',', "0,50", "", 0, nullptr},
    {"optional_decimals_left_out", &kOptionaleNachkomma, ',', "12", "", 0, nullptr},
    {"optional_decimals_too_many", &kOptionaleNachkomma, ',', "1,234", "zahlFalscheAnzahlNachkommastellen", 0,
     "Das Feld '$Feld$' muss eine Zahl mit 0 bis 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
     "zulässig."},
    {"exact_decimals", &kDreiNachkomma, '.', "1.2345", "zahlFalscheAnzahlNachkommastellen", 0,
     "Das Feld '$Feld$' muss vom Format '0.000' mit genau 3 Nachkommastellen sein. Leerzeichen oder Kommata "
     "sind nicht zulässig."},
    {"exact_decimals_leading_zeros_allowed", &kDreiNachkomma, '.', "007.250", "", 0, nullptr},
    {"too_short", &kLaengen, ',', "12", "zahlZuKurz", 0, "Das Feld '$Feld$' muss mindestens 3 Zeichen enthalten."},
    {"too_long", &kLaengen, ',', "123456", "zahlZuLang", 0, "Das Feld '$Feld$' darf maximal 5 Zeichen enthalten."},
    {"below_min_value", &kLaengen, ',', "010", "zahlZuKlein", 0,
     "Der im Feld '$Feld$' eingegebene Wert muss größer oder gleich 10,5 sein."},
    {"at_least_min_value", &kLaengen, ',', "011", "", 0, nullptr},
    {"separator_without_decimals", &kOptionaleNachkomma, ',', "12,", "zahlHatUngueltigeZeichen", 0,
     "Das Feld '$Feld$' muss eine Zahl mit 0 bis 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
     "zulässig."},
    {"separator_first", &kOptionaleNachkomma, ',', ",5", "zahlHatUngueltigeZeichen", 0,
     "Das Feld '$Feld$' muss eine Zahl mit 0 bis 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
     "zulässig."},
    {"sign_alone", &kGanzzahlMitVorzeichen, ',', "-", "zahlHatUngueltigeZeichen", 1, nullptr},
    {"plus_alone", &kGanzzahlMitVorzeichen, ',', "+", "zahlHatUngueltigeZeichen", 1, nullptr},
    {"letter_after_digits", &kGanzzahl, ',', "12\xC3\xA4", "zahlHatUngueltigeZeichen", 1, nullptr},
    {"invalid_utf8_after_digits", &kGanzzahl, ',', "12\xC3", "zahlHatUngueltigeZeichen", 1, nullptr},
    {"plus_invalid_utf8", &kGanzzahl, ',', "+1\xFF", "zahlHatUngueltigeZeichen", 1, nullptr},
    {"decimals_range_low", &kEinsBisDreiNachkomma, ',', "1,5", "", 0, nullptr},
    {"decimals_range_high", &kEinsBisDreiNachkomma, ',', "1,555", "", 0, nullptr},
    {"decimals_range_above", &kEinsBisDreiNachkomma, ',', "1,5555", "zahlFalscheAnzahlNachkommastellen", 0,
     "Das Feld '$Feld$' muss eine Zahl mit 1 bis 3 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
     "zulässig."},
};

class ZahlCheck : public ::testing::TestWithParam<Fall> {};

TEST_P(ZahlCheck, ReportsTheFirstFailingStep) {
  const Fall& f = GetParam();
  DarstellungsOptionen options;
  // The separator is set explicitly for each case, so the result does not hang on the checker's
  // default.
  options.setOption("DezimalTrenner", std::string(1, f.trenner));
  FormatPruefer pruefer(options);
  const FormatDefinitionZahl format(*f.record);
  const Pruefung p = pruefer.check(format, f.wert);
  if (std::string(f.key).empty()) {
    EXPECT_EQ(p.code, 0);
    EXPECT_TRUE(p.fehler.empty());
    return;
  }
  EXPECT_EQ(p.code, 1);
  // Stops the test here if the count is wrong, since the next lines read the first entry; it also
  // proves that later steps add no further errors.
  ASSERT_EQ(p.fehler.size(), 1u);
  EXPECT_EQ(p.fehler[0].pfad, "formalePruefung");
  EXPECT_EQ(p.fehler[0].feld, "Feld");
  EXPECT_EQ(p.key(), f.key);
  EXPECT_EQ(p.text(), f.katalogId != 0 ? katalogtext(f.katalogId) : std::string(f.text));
}

// The case name becomes part of the test name, so it has to be unique and may contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZahlCheck, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A minus sign is not allowed in this record, so the answer is 1, but the silent flag keeps the
// error list empty.
TEST(ZahlCheck, SilentCheckOnlyAnswers) {
  FormatPruefer pruefer;
  const FormatDefinitionZahl format(kGanzzahl);
  const Pruefung p = pruefer.check(format, "-5", true);
  EXPECT_EQ(p.code, 1);
  EXPECT_TRUE(p.fehler.empty());
}

TEST(ZahlCheck, NoDigitsBeforeSeparatorAllowedRejectsEverything) {
  // A limit of 0 digits before the separator is a real limit, unlike -1, which sets none; the
  // single digit of "1" is already too many.
  const FormatParameterZahl keineStellen{false, true, true, 0, 0, -1, -1, 1, -1, 15, false, "", ""};
  FormatPruefer pruefer;
  EXPECT_EQ(pruefer.check(FormatDefinitionZahl(keineStellen), "1").key(), "zahlZuvieleVorkommastellen");
}

// The pattern is compiled in the constructor, so a bad record fails there and not at the first
// check, as it does for text formats.
TEST(ZahlFormat, RefusesARecordWhosePatternCannotBeCompiled) {
  const FormatParameterZahl verdreht{false, true, true, -1, 3, 2, -1, 1, -1, 15, false, "", ""};
  // Decimals from 3 to at most 2 give the reversed range {3,2}. The braces matter: with
  // parentheses the statement would declare a new variable named verdreht instead of building a
  // format from the record. The pattern accepts a minus sign although the record forbids it, so
  // the sign has to be refused by a step of its own.
  EXPECT_EQ(errorOf([&] { FormatDefinitionZahl{verdreht}; }), "Pattern [-]?[0-9]+\\.[0-9]{3,2} nicht valide");
  const FormatParameterZahl riesig{false, true, true, 70000, 0, -1, -1, 1, -1, 15, false, "", ""};
  EXPECT_EQ(errorOf([&] { FormatDefinitionZahl{riesig}; }), "Pattern [-]?[0-9]{1,70000} nicht valide");
  // A limit of 300 digits still compiles, so the refusal above is about the size of the repeat
  // count.
  const FormatParameterZahl vieleStellen{false, true, true, 300, 0, -1, -1, 1, -1, 15, false, "", ""};
  FormatPruefer pruefer;
  EXPECT_EQ(pruefer.check(FormatDefinitionZahl(vieleStellen), "123").code, 0);
}

// The field type follows from the money flag and the decimals. The length attributes come from the
// record's separate attribute fields, here 1 and 16, while its checked limits are -1.
TEST(ZahlFormat, Attributes) {
  const FormatDefinitionZahl geld(kGeldMitCent);
  EXPECT_EQ(attribut<std::string>(geld, "Feldtyp"), "GeldBetragMitCent");
  EXPECT_EQ(attribut<int>(geld, "Nachkommastellen"), 2);
  EXPECT_EQ(attribut<int>(geld, "MinLaenge"), 1);
  EXPECT_EQ(attribut<int>(geld, "MaxLaenge"), 16);
  EXPECT_TRUE(attributLeer(geld, "Fehlertext"));
  EXPECT_EQ(attribut<std::string>(FormatDefinitionZahl(kGeldOhneCent), "Feldtyp"), "GeldBetragOhneCent");
  EXPECT_EQ(attribut<std::string>(FormatDefinitionZahl(kGanzzahl), "Feldtyp"), "Zahl");
  // An unset number of decimals, -1, is reported as 0.
  const FormatParameterZahl ohneAngabe{false, true, true, -1, -1, -1, -1, 1, -1, 15, false, "", ""};
  EXPECT_EQ(attribut<int>(FormatDefinitionZahl(ohneAngabe), "Nachkommastellen"), 0);
  EXPECT_EQ(FormatDefinitionZahl(kGanzzahl).getFormatTyp(), 0);
}

// The default is zero with the required decimals, so optional ones are left out: 0 to 2 decimals
// gives "0". The separator comes from the meta data unless the display options name one.
TEST(ZahlFormat, DefaultValue) {
  const TestMeta komma(',', 2022);
  DarstellungsOptionen punkt;
  punkt.setOption("DezimalTrenner", ".");
  EXPECT_EQ(FormatDefinitionZahl(kGeldMitCent).getDefaultValue(komma, {}), "0,00");
  EXPECT_EQ(FormatDefinitionZahl(kGeldMitCent).getDefaultValue(komma, punkt), "0.00");
  EXPECT_EQ(FormatDefinitionZahl(kGanzzahl).getDefaultValue(komma, {}), "0");
  EXPECT_EQ(FormatDefinitionZahl(kOptionaleNachkomma).getDefaultValue(komma, {}), "0");
}

TEST(ZahlFormat, ConvertSwapsSeparatorOnlyWhenGivenExplicitly) {
  const FormatDefinitionZahl format(kGeldMitCent);
  DarstellungsOptionen punkt;
  punkt.setOption("DezimalTrenner", ".");
  const FormatPruefer mitPunkt(punkt);
  EXPECT_EQ(mitPunkt.toDisplay(format, "12,50"), "12.50");
  EXPECT_EQ(mitPunkt.fromDisplay(format, "12.50"), "12,50");
  const FormatPruefer ohneAngabe;
  EXPECT_EQ(ohneAngabe.toDisplay(format, "12,50"), "12,50");
  // An empty value stays empty and is not turned into a zero.
  EXPECT_EQ(mitPunkt.toDisplay(format, ""), "");
  // Only where the stored form is the display form may a caller skip the conversion.
  EXPECT_FALSE(format.keepsValuesFromDisplay(mitPunkt.darstellung));
  EXPECT_TRUE(format.keepsValuesFromDisplay(ohneAngabe.darstellung));
  EXPECT_EQ(ohneAngabe.fromDisplay(format, "12.50"), "12.50");
}

// Values are compared as numbers: "2,5" is less than "10" although it would sort after it as text,
// and "2,50" equals "2,5". Text that is not a number ranks below 1, and the long row of nines
// compares as 0, so 0 alone does not prove equality.
TEST(ZahlFormat, CompareReadsNumbers) {
  const FormatDefinitionZahl format(kGeldMitCent);
  EXPECT_EQ(format.compare("2,5", "10"), -1);
  EXPECT_EQ(format.compare("10", "2,5"), 1);
  EXPECT_EQ(format.compare("abc", "1"), -1);
  EXPECT_EQ(format.compare("2,50", "2,5"), 0);
  EXPECT_EQ(format.compare("99999999999999999999999", "1"), 0);
}

// An unknown code gives a null pointer, not an exception, so callers have to test the result
// before using it. The throwing accessor shows that the tables are not touched on this path
// either.
TEST(FormatFactory, UnknownCodeGivesNoFormat) {
  const TableCacheZugriff keinCache = []() -> const ITableCache& { throw std::logic_error("not asked"); };
  EXPECT_EQ(createFormatDefinition(10, &kGanzzahl, keinCache), nullptr);
  EXPECT_EQ(createFormatDefinition(-1, &kGanzzahl, keinCache), nullptr);
}

}  // namespace
}  // namespace krv_test
