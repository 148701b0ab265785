/*
 * Checks how text and enumeration formats judge, convert, order and describe values. Records built
 * from constants, or from CSV text through a table cache, go into a FormatDefinitionString; a
 * FormatPruefer then runs the check and hands back a Pruefung with result code, error key and
 * message. The display options given to the FormatPruefer decide whether a value is taken in its
 * display or its stored form. Expected messages come from the record's own template, with
 * $Feld.Wert$ filled in, or from the numbered text catalogue.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/checks/formats/FormatDefinitionFactory.h"
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "tests/checks/CompressedTable.h"
#include "tests/checks/ErrorOf.h"
#include "tests/checks/formats/FormatPruefung.h"

namespace krv_test {
namespace {

// Values and display texts are parallel arrays ended by nullptr, so an entry added to one needs
// its partner at the same index in the other: "2" at index 1 belongs to "Zwei".
const char* const kWerte[] = {"1", "2", "3", nullptr};
const char* const kAnzeige[] = {"Eins", "Zwei", "Drei", nullptr};
const char* const kSpalten[] = {"Kurz", "Lang", nullptr};
// Cells run row by row, one row per value and one cell per column. For "2" (row 1) and "Lang"
// (column 1) of two columns the index is 1 * 2 + 1 = 3, which is "zwei".
const char* const kZellen[] = {"e", "eins", "z", "zwei", "d", "drei", nullptr};
const FormatParameterEnumeration kListe{"$Feld$ hat den Wert $Feld.Wert$ nicht in der Liste.", kWerte, kAnzeige,
                                        kSpalten, kZellen, "S"};
const char* const kArten[] = {"01", "02", nullptr};
const char* const kArtTexte[] = {"Veranlagung", "Vorauszahlung", nullptr};
// The empty first field leaves the list without a message of its own, so a failed check falls back
// to catalogue text 88.
const FormatParameterEnumeration kArtListe{"", kArten, kArtTexte, nullptr, nullptr, ""};
// More values than a check reads through one by one.
const char* const kMonate[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", nullptr};
const FormatParameterEnumeration kMonatsListe{"", kMonate, nullptr, nullptr, nullptr, ""};

// The two arguments are the limits the check applies; cases pass -1 for a side they leave open.
// The fixed 2 and 7 are separate numbers that only come back through getMinLaenge and
// getMaxLaenge.
FormatParameterString text(int minLaenge, int maxLaenge, const char* muster = "", bool umbruch = false) {
  return {minLaenge, maxLaenge, 2, 7, muster, "$Feld$ passt nicht zu $Feld.Wert$.", umbruch, false};
}

DarstellungsOptionen mitEnumerationen() {
  DarstellungsOptionen options;
  options.setOption("KonvertiereEnumerationen", "j");
  return options;
}

// The cases also fix the order of the steps. "12a" is shorter than 5 but reports the pattern, and
// "a\r\nb" exceeds 2 characters but reports the line break, so the length test has to come last.
TEST(StringCheck, Cases) {
  const std::string lang999(999, 'x');
  // In the UTF-8 cases, C3 A4 plus "b" is three bytes but two characters and fits a maximum of 2,
  // while C3 A4 BF is not valid UTF-8, counts as three bytes and is too long. The literal before
  // "b" is split because a hex escape would otherwise take in the "b" as another digit.
  const struct {
    const char* name;
    FormatParameterString record;
    std::string wert;
    const char* key;
    std::string text;
  } faelle[] = {
      {"pattern mismatch uses the field's message", text(5, 0, "[0-9]+"), "12a", "stringFalschesMuster",
       "$Feld$ passt nicht zu 12a."},
      {"pattern match skips nothing else", text(0, 3, "[0-9]+"), "1234", "stringZuLang",
       katalogtext(47, {{"<maxLength>", "3"}})},
      {"at maximum", text(-1, 999), lang999, "", ""},
      {"above maximum", text(-1, 999), lang999 + "x", "stringZuLang", katalogtext(47, {{"<maxLength>", "999"}})},
      {"characters, not bytes", text(-1, 3), "äöü", "", ""},
      {"below minimum", text(4, -1), "äöü", "stringZuKurz", katalogtext(46, {{"<minLength>", "4"}})},
      {"crlf counts once", text(-1, 3, "", true), "a\r\nb", "", ""},
      {"line break without permission", text(-1, 2, "", false), "a\r\nb", "stringMitNewline", katalogtext(48)},
      {"carriage return alone", text(-1, -1, "", false), "a\rb", "stringMitNewline", katalogtext(48)},
      {"valid utf-8 counts characters", text(-1, 2), "\xC3\xA4" "b", "", ""},
      {"invalid utf-8 counts bytes", text(-1, 2), "\xC3\xA4\xBF", "stringZuLang", katalogtext(47, {{"<maxLength>", "2"}})},
  };
  for (const auto& f : faelle) {
    FormatPruefer pruefer;
    const FormatDefinitionString format(f.record);
    const Pruefung p = pruefer.check(format, f.wert);
    EXPECT_EQ(p.key(), f.key) << f.name;
    EXPECT_EQ(p.text(), f.text) << f.name;
    EXPECT_EQ(p.code, std::string(f.key).empty() ? 0 : 1) << f.name;
    // The length the formal check counted before, for a value without "\r", answers the same.
    if (f.wert.find('\r') != std::string::npos) continue;
    // Passing the length in must not change the verdict, and that includes the invalid UTF-8 case,
    // where the helper and the check have to agree on counting bytes.
    const Pruefung counted = pruefer.check(format, f.wert, false, utf8Length(f.wert));
    EXPECT_EQ(counted.key(), p.key()) << f.name;
    EXPECT_EQ(counted.text(), p.text()) << f.name;
  }
}

// Construction accepts the broken pattern and the error surfaces at the check. The second call
// shows that a failed first attempt does not leave the format accepting values.
TEST(StringCheck, InvalidPatternFailsAtEveryCheck) {
  FormatPruefer pruefer;
  const FormatDefinitionString format(text(-1, -1, "[0-9"));
  EXPECT_THROW(pruefer.check(format, "1"), std::runtime_error);
  EXPECT_THROW(pruefer.check(format, "1"), std::runtime_error);
}

// Membership is an exact comparison: a trailing blank or a mere prefix of a member fails. The
// short and the long list must give the same answers, whichever way the lookup is done.
TEST(EnumerationCheck, ClosedListCases) {
  const FormatDefinitionString liste(kListe);
  const FormatDefinitionString ohneText(kArtListe);
  const FormatDefinitionString lang(kMonatsListe);
  const struct {
    const char* name;
    const FormatDefinitionString* format;
    // With conversion on, the value is expected in display form, so "Eins" passes and the stored
    // key "1" is refused although it is in the list.
    bool konvertieren;
    const char* wert;
    std::string text;  // empty: valid
  } faelle[] = {
      {"member", &liste, false, "2", ""},
      {"outside the list", &liste, false, "4", "$Feld$ hat den Wert 4 nicht in der Liste."},
      {"no trimming", &liste, false, "1 ", "$Feld$ hat den Wert 1  nicht in der Liste."},
      {"case matters", &ohneText, false, "01 ", katalogtext(88)},
      {"member of a long list", &lang, false, "11", ""},
      {"last member of a long list", &lang, false, "12", ""},
      {"outside a long list", &lang, false, "13", katalogtext(88)},
      {"prefix of a member", &lang, false, "1", katalogtext(88)},
      {"display text while converting", &liste, true, "Eins", ""},
      {"key while converting", &liste, true, "1", "$Feld$ hat den Wert 1 nicht in der Liste."},
  };
  for (const auto& f : faelle) {
    FormatPruefer pruefer(f.konvertieren ? mitEnumerationen() : DarstellungsOptionen());
    const Pruefung p = pruefer.check(*f.format, f.wert);
    EXPECT_EQ(p.text(), f.text) << f.name;
    // Each failing case here reports the pattern key, so the expected key follows from whether a
    // message is expected.
    EXPECT_EQ(p.key(), f.text.empty() ? "" : "stringFalschesMuster") << f.name;
  }
}

// The listed values are only suggestions here: "frei" is not among them but has the permitted 4
// characters, while "freier" has 6 and fails on length alone.
TEST(EnumerationCheck, OpenListAcceptsAnyValueUpToItsLength) {
  const FormatParameterOffeneEnumeration offen{4, kWerte};
  const FormatDefinitionString format(offen);
  FormatPruefer pruefer;
  EXPECT_EQ(pruefer.check(format, "frei").code, 0);
  EXPECT_EQ(pruefer.check(format, "freier").key(), "stringZuLang");
  EXPECT_EQ(attribut<std::string>(format, "Feldtyp"), "NichtAbgeschlosseneEnumeration");
  EXPECT_EQ(format.getMaxLaenge(), 4);
  // Open lists order case-insensitively, not by position.
  EXPECT_EQ(format.compare("3", "1"), 1);
}

// Listed values rank by index, so "3" (index 2) comes after "1" (index 0). An unlisted value ranks
// behind the listed one, and two unlisted values compare as 0, so a result of 0 does not mean the
// strings are equal.
TEST(EnumerationFormat, CompareByListPosition) {
  const FormatDefinitionString liste(kListe);
  EXPECT_EQ(liste.compare("3", "1"), 1);
  EXPECT_EQ(liste.compare("1", "3"), -1);
  EXPECT_EQ(liste.compare("9", "3"), 1);
  EXPECT_EQ(liste.compare("8", "9"), 0);
  // Without a list the comparison is alphabetical and ignores case; "ab" comes before "ABC"
  // because it is the shorter prefix.
  const FormatDefinitionString frei(text(-1, -1));
  EXPECT_EQ(frei.compare("abc", "ABC"), 0);
  EXPECT_EQ(frei.compare("ab", "ABC"), -1);
  EXPECT_EQ(frei.compare("b", "A"), 1);
}

TEST(EnumerationFormat, ConvertOnlyWithTheOption) {
  const FormatDefinitionString arten(kArtListe);
  const FormatPruefer an(mitEnumerationen());
  const FormatPruefer aus;
  EXPECT_EQ(an.toDisplay(arten, "01"), "Veranlagung");
  EXPECT_EQ(an.fromDisplay(arten, "Vorauszahlung"), "02");
  // A value that has no display text passes through unchanged instead of failing.
  EXPECT_EQ(an.toDisplay(arten, "03"), "03");
  EXPECT_EQ(aus.toDisplay(arten, "01"), "01");
  // Only where the stored form is the display form may a caller skip the conversion.
  EXPECT_FALSE(arten.keepsValuesFromDisplay(an.darstellung));
  EXPECT_TRUE(arten.keepsValuesFromDisplay(aus.darstellung));
  EXPECT_EQ(aus.fromDisplay(arten, "Vorauszahlung"), "Vorauszahlung");
  const FormatDefinitionString frei(text(1, 5));
  // The option concerns lists only, so free text keeps its values even with conversion switched
  // on.
  EXPECT_TRUE(frei.keepsValuesFromDisplay(an.darstellung));
  EXPECT_EQ(an.fromDisplay(frei, "01"), "01");
}

TEST(EnumerationFormat, AttributesAndColumns) {
  const FormatDefinitionString liste(kListe);
  EXPECT_EQ(attribut<std::string>(liste, "Feldtyp"), "Enumeration");
  EXPECT_EQ(attribut<std::vector<std::string>>(liste, "EnumerationWerte"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(attribut<std::vector<std::string>>(liste, "EnumerationOberflaechenwerte"),
            (std::vector<std::string>{"Eins", "Zwei", "Drei"}));
  EXPECT_EQ(attribut<std::string>(liste, "SValue"), "S");
  EXPECT_EQ(attribut<int>(liste, "MinLaenge"), 1);
  EXPECT_EQ(attribut<int>(liste, "MaxLaenge"), -1);
  // This attribute is a nested map, from value to column name to cell.
  EXPECT_EQ((attribut<FormatDefinitionString::Zusatzspalten>(liste, "EnumerationCategoryValues").at("2").at("Lang")),
            "zwei");
  EXPECT_EQ(liste.getSpaltenwert("3", "Kurz"), "d");
  // An unknown value or an unknown column gives an empty string, not an exception.
  EXPECT_EQ(liste.getSpaltenwert("4", "Kurz"), "");
  EXPECT_EQ(liste.getSpaltenwert("3", "Fehlt"), "");
  EXPECT_TRUE(attributLeer(liste, "Unbekannt"));

  const FormatDefinitionString arten(kArtListe);
  EXPECT_TRUE(attributLeer(arten, "SValue"));
  EXPECT_TRUE(attributLeer(arten, "Fehlertext"));
  // The attribute shows only what the record itself holds, while the getter fills in the catalogue
  // text when that is empty.
  EXPECT_EQ(arten.getFehlertext(), getFormalErrorText(88));

  const FormatDefinitionString frei(text(-1, 30));
  EXPECT_TRUE(attributLeer(frei, "EnumerationWerte"));
  EXPECT_EQ(attribut<std::string>(frei, "Fehlertext"), "$Feld$ passt nicht zu $Feld.Wert$.");
  // The attribute is 1 although the record's limit is -1, and the getters below return yet other
  // numbers; the three sources must not be swapped for one another.
  EXPECT_EQ(attribut<int>(frei, "MinLaenge"), 1);
  EXPECT_EQ(frei.getMinLaenge(), 2);
  EXPECT_EQ(frei.getMaxLaenge(), 7);
  EXPECT_EQ(frei.getDefaultValue(TestMeta(',', 2022), {}), "");
  EXPECT_EQ(frei.getFormatTyp(), 1);
}

// With duplicates the earliest pair decides in both directions: "A" appears with "x" and later "y"
// and shows as "x"; "x" belongs to "A" and "B" and converts back to "A".
TEST(EnumerationFormat, FirstDisplayPairWins) {
  const char* const werte[] = {"A", "B", "A", nullptr};
  const char* const anzeige[] = {"x", "x", "y", nullptr};
  const FormatDefinitionString format(FormatParameterEnumeration{"", werte, anzeige, nullptr, nullptr, ""});
  const FormatPruefer an(mitEnumerationen());
  EXPECT_EQ(an.toDisplay(format, "A"), "x");
  EXPECT_EQ(an.fromDisplay(format, "x"), "A");
}

// A table cache over tables written as CSV text.
class Tabellen {
 public:
  // The records are taken from the member, since the parameter has been moved from by then. The
  // end marker must go in before the cache is built, because a later push_back could move the
  // array whose address the cache was given.
  explicit Tabellen(std::vector<CompressedTable> tabellen) : tabellen_(std::move(tabellen)) {
    for (const auto& t : tabellen_) records_.push_back(t.record());
    records_.push_back(kEndOfTables);
    cache_ = std::make_unique<ITableCache>(records_.data());
  }
  const ITableCache& getTableCache() const { return *cache_; }

 private:
  // Declaration order matters: members are destroyed in reverse, so the cache goes before the
  // records it was built on, and those before the tables they came from.
  std::vector<CompressedTable> tabellen_;
  std::vector<EmbeddedTable> records_;
  std::unique_ptr<ITableCache> cache_;
};

// The column name leads to its companions: "Amt" supplies the values, "Amt_Display" the display
// texts and "Amt.Ort" an extra column addressed as "Ort". Value 9101 occurs in two rows to show
// which data of a repeated value survives.
TEST(TableEnumeration, ValuesDisplaysCategoriesAndColumns) {
  const Tabellen tabellen({CompressedTable("Aemter",
                                           "Land;Amt;Amt_Display;Amt.Ort\n"
                                           "BY;9101;FA Muenchen;Muenchen\n"
                                           "BY;9102;FA Nuernberg;Nuernberg\n"
                                           "BE;1101;FA Berlin;Berlin\n"
                                           "BE;9101;FA Doppelt;Doppelt\n")});
  const char* const kategorien[] = {"Land", nullptr};
  const FormatParameterTabellenEnumeration record{"Amt $Feld.Wert$ unbekannt", "Aemter", "Amt", kategorien};
  const auto format = createFormatDefinition(FORMAT_TABELLEN_ENUMERATION, &record, tabellen);
  ASSERT_NE(format, nullptr);
  const auto& liste = dynamic_cast<const FormatDefinitionString&>(*format);
  EXPECT_EQ(liste.getFormatTyp(), 1);
  EXPECT_EQ(attribut<std::vector<std::string>>(liste, "EnumerationWerte"),
            (std::vector<std::string>{"9101", "9102", "1101"}));
  EXPECT_EQ(attribut<std::vector<std::string>>(liste, "EnumerationOberflaechenwerte"),
            (std::vector<std::string>{"FA Muenchen", "FA Nuernberg", "FA Berlin"}));
  EXPECT_EQ(liste.getWerteZuKategorien({"BY"}), (std::set<std::string>{"9101", "9102"}));
  // The repeated 9101 is listed once, with the display text and Ort of its first row, yet it
  // counts for the categories of both rows.
  EXPECT_EQ(liste.getWerteZuKategorien({"BE"}), (std::set<std::string>{"1101", "9101"}));
  EXPECT_TRUE(liste.getWerteZuKategorien({"HH"}).empty());
  EXPECT_EQ(liste.getSpaltenwert("9101", "Ort"), "Muenchen");
  EXPECT_EQ(liste.getSchluesselspalte(), "Amt");
  EXPECT_EQ(liste.getKategoriespalten(), (std::vector<std::string>{"Land"}));
  EXPECT_EQ(attribut<int>(liste, "MinLaenge"), 1);

  FormatPruefer pruefer;
  EXPECT_EQ(pruefer.check(liste, "1101").code, 0);
  EXPECT_EQ(pruefer.check(liste, "2201").text(), "Amt 2201 unbekannt");
  const FormatPruefer an(mitEnumerationen());
  EXPECT_EQ(an.toDisplay(liste, "9101"), "FA Muenchen");
  // The display text of the repeated row is not shown for 9101, but it still converts back to it.
  EXPECT_EQ(an.fromDisplay(liste, "FA Doppelt"), "9101");
}

TEST(TableEnumeration, ConstructionErrors) {
  const Tabellen tabellen({CompressedTable("Kurz", "K;K;K_Display\nA;B;x\n"), CompressedTable("Ok", "K;L\nA;B\n")});
  // The result is dropped because only the exception thrown while building matters.
  const auto build = [&tabellen](const char* tabelle, const char* spalte, const char* const* kategorien) {
    const FormatParameterTabellenEnumeration record{"", tabelle, spalte, kategorien};
    createFormatDefinition(FORMAT_TABELLEN_ENUMERATION, &record, tabellen);
  };
  // The header names K twice, so the row has two cells under K, A and B, against a single display
  // text x.
  EXPECT_EQ(errorOf<std::invalid_argument>([&] { build("Kurz", "K", nullptr); }),
            "Inconsistent table for columns K and K_Display");
  EXPECT_EQ(errorOf<std::out_of_range>([&] { build("Ok", "Fehlt", nullptr); }), "invalid map<K, T> key");
  const char* const fehlendeKategorie[] = {"X", nullptr};
  EXPECT_EQ(errorOf<std::out_of_range>([&] { build("Ok", "K", fehlendeKategorie); }), "invalid map<K, T> key");
  EXPECT_THROW(build("Fehlt", "K", nullptr), std::out_of_range);
}

}  // namespace
}  // namespace krv_test
