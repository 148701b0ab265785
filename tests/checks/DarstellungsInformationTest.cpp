/*
 * Checks how display options are stored, validated and applied to dates and date ranges. Tests
 * describe options as name and value pairs, which the helpers turn into a DarstellungsOptionen and
 * then a DarstellungsInformation. Validation happens in that constructor, so the error tests only
 * build an object, while the date tests build one and convert between the internal pattern and the
 * display form.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/checks/DarstellungsInformation.h"

using namespace dravelrules_51_0;

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// Pairs are set in list order, so for a name given twice the later value stays.
DarstellungsOptionen optionsOf(const Options& options) {
  DarstellungsOptionen o;
  for (const auto& [name, value] : options) o.setOption(name, value);
  return o;
}

// The separator is the fallback used when DezimalTrenner is not set. The year matters for patterns
// without one: the range test relies on 2022 not being a leap year.
DarstellungsInformation info(const Options& options, char separator = ',', int year = 2022) {
  return DarstellungsInformation(separator, optionsOf(options), year);
}

// Only the exception for invalid options becomes text; another type leaves this helper and fails
// the test.
std::string constructionError(const Options& options) {
  try {
    info(options);
  } catch (const UngueltigeDarstellungsInformationException& e) {
    return e.what();
  }
  return "no error";
}

// Both sets fill all three date keys, because one without the others is refused, and keep the two
// separators different, because equal ones are refused too.
const Options kGermanDots = {{"DatumReihenfolge", "TMJ"}, {"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}};
const Options kIso = {{"DatumReihenfolge", "JMT"}, {"DatumTrenner", "-"}, {"DatumBereichTrenner", "/"}};

}  // namespace

TEST(DarstellungsOptionenMap, SetGetAndRefuseEmptyNames) {
  DarstellungsOptionen o;
  EXPECT_TRUE(o.isEmpty());
  // A missing name reads as the text "null", not as an empty string or an exception.
  EXPECT_EQ(o.getOption("WertWahr"), "null");
  o.setOption("WertWahr", "Ja");
  o.setOption("WertWahr", "J");
  EXPECT_EQ(o.getOption("WertWahr"), "J");
  // The value set without a second argument is not found when one is given.
  EXPECT_EQ(o.getOption("WertWahr", "andere"), "null");
  try {
    o.setOption("", "x");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '', Wert = 'x')");
  }
  // The refused call stored nothing, and reading an empty name does not throw, unlike setting it.
  EXPECT_EQ(o.getOption(""), "null");
  const DarstellungsOptionen copy = o;
  EXPECT_EQ(copy.getOption("WertWahr"), "J");
  EXPECT_EQ(copy.getKennung(), 0);
}

TEST(DarstellungsInformationOptions, DefaultsWithoutOptions) {
  const DarstellungsInformation d = info({}, ',');
  EXPECT_EQ(d.getDezimalTrenner(), ',');
  EXPECT_EQ(d.getDefaultDezimalTrenner(), ',');
  // The separator in use came from the constructor; this flag tells it apart from one set by
  // option.
  EXPECT_FALSE(d.hasDezimalTrenner());
  EXPECT_TRUE(d.isDezimalTrennerNotDot());
  EXPECT_EQ(d.getWertWahr(), "null");
  EXPECT_EQ(d.getWertFalsch(), "null");
  EXPECT_FALSE(d.isKonvertiereSteuernummer());
  EXPECT_FALSE(d.isKonvertiereEnumerationen());
  EXPECT_EQ(d.getDisplayDatumFormat("dd.MM.yyyy"), "dd.MM.yyyy");
  EXPECT_EQ(d.datumToDisplay("31.12.2022", "dd.MM.yyyy", true), "31.12.2022");
  EXPECT_EQ(d.getMinDatumLaenge("dd.MM.yyyy"), 10);
  EXPECT_EQ(d.getMaxDatumLaenge("dd.MM.yyyy"), 10);
  // Two dates of 10 characters and the separator: 10 + 1 + 10 = 21. For dd.MM below it is 5 + 1 +
  // 5 = 11.
  EXPECT_EQ(d.getMaxDatumBereichLaenge("dd.MM.yyyy", "-"), 21);
  EXPECT_EQ(d.getMinDatumBereichLaenge("dd.MM", "-"), 11);
  EXPECT_EQ(d.getDatumBereichTrenner("-"), "-");
}

TEST(DarstellungsInformationOptions, ReadsTheOtherOptions) {
  const DarstellungsInformation d = info({{"DezimalTrenner", "."},
                                          {"WertWahr", "ja"},
                                          {"WertFalsch", "nein"},
                                          {"KonvertiereSteuernummer", "j"},
                                          {"KonvertiereEnumerationen", "J"}},
                                         ',');
  // The option wins over the ',' given to the constructor.
  EXPECT_EQ(d.getDezimalTrenner(), '.');
  EXPECT_TRUE(d.hasDezimalTrenner());
  EXPECT_FALSE(d.isDezimalTrennerNotDot());
  EXPECT_EQ(d.getWertWahr(), "ja");
  EXPECT_EQ(d.getWertFalsch(), "nein");
  EXPECT_TRUE(d.isKonvertiereSteuernummer());
  EXPECT_FALSE(d.isKonvertiereEnumerationen());  // only "j" switches it on
  EXPECT_EQ(d.getOption("WertWahr"), "ja");
  EXPECT_EQ(info({{"DezimalTrenner", ","}}, '.').getDezimalTrenner(), ',');
  // The text "null" counts as not set, which matches what getOption returns for a missing name.
  EXPECT_EQ(info({{"DezimalTrenner", "null"}}, '.').hasDezimalTrenner(), false);
  EXPECT_STREQ(dezimalTrennerPattern(0), "\\.");
  EXPECT_STREQ(dezimalTrennerPattern(1), ",");
}

// The constructor stops at the first error, so a case with two errors fixes the order of the
// checks.
TEST(DarstellungsInformationOptions, InvalidOptionsThrowInOrder) {
  struct Case {
    Options options;
    std::string message;
  };
  const std::string allOrNone =
      "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder 'DatumReihenfolge' ein Wert "
      "spezifiziert wird, muss fuer die anderen Schluessel auch ein Wert spezifiziert werden.";
  // A lone DatumTrenner "--" is reported for its length, not for the missing keys, so single
  // values are checked before the all-or-none rule. With "." the value is valid and that rule
  // applies.
  const Case cases[] = {
      {{{"DezimalTrenner", ";"}}, "Ungueltiger Dezimaltrenner ';' in Darstellungsinformation."},
      {{{"DatumTrenner", "."}}, allOrNone},
      {{{"DatumReihenfolge", "TMJ"}, {"DatumTrenner", "."}}, allOrNone},
      {{{"DatumReihenfolge", "TMJ"}, {"DatumTrenner", "-"}, {"DatumBereichTrenner", "-"}},
       "DatumTrenner und DatumBereichTrenner muessen verschieden sein."},
      {{{"DatumNullenOptional", "ja"}}, "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert 'ja'"},
      {{{"DatumNullenOptional", "j"}, {"DatumReihenfolge", "TMJ"}, {"DatumTrenner", ""}, {"DatumBereichTrenner", "-"}},
       "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
      {{{"DatumNullenOptional", "j"}}, "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
      {{{"DatumReihenfolge", "TTT"}}, "Ungueltige Reihenfolge 'TTT' fuer Datumsbestandteile."},
      {{{"DatumTrenner", " "}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
       "Datumstrenner darf nicht das Leerzeichen sein"},
      {{{"DatumTrenner", "--"}}, "Datumstrenner darf nur ein Zeichen umfassen ('--')"},
      {{{"DatumBereichTrenner", ""}}, "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
      // the date options are checked before the decimal separator, the order before the zeros option
      {{{"DatumReihenfolge", "X"}, {"DatumNullenOptional", "x"}, {"DezimalTrenner", ";"}},
       "Ungueltige Reihenfolge 'X' fuer Datumsbestandteile."},
      {{{"DatumNullenOptional", "x"}, {"DatumTrenner", "--"}}, "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert 'x'"},
      {{{"DatumTrenner", "."}, {"DezimalTrenner", ";"}}, allOrNone},
  };
  for (const auto& c : cases) EXPECT_EQ(constructionError(c.options), c.message);
  // An empty DatumTrenner is a value, not a missing one. It is refused only together with optional
  // zeros, where the parts could not be told apart: 1.11. and 11.1. would both read 111.
  EXPECT_EQ(constructionError({{"DatumReihenfolge", "TMJ"}, {"DatumTrenner", ""}, {"DatumBereichTrenner", "-"}}),
            "no error");
}

TEST(DarstellungsInformationDates, DisplayPatternsAndLengths) {
  struct Case {
    Options options;
    std::string pattern, display;
    int minLength, maxLength;
  };
  Options zeros = kGermanDots;
  zeros.emplace_back("DatumNullenOptional", "j");
  // Lengths count the formatted date, not the pattern: d.M.yyyy runs from 8 (1.1.2022) to 10
  // (31.12.2022), and the quotes around T do not count, so 21 pattern characters give 19. A
  // pattern without a year drops it from the display order, and one with a time stays as it is.
  const Case cases[] = {
      {zeros, "dd.MM.yyyy", "d.M.yyyy", 8, 10},
      {kIso, "dd.MM.yyyy", "yyyy-MM-dd", 10, 10},
      {kIso, "dd.MM", "MM-dd", 5, 5},
      {kGermanDots, "dd.MM", "dd.MM", 5, 6},  // day before month without year: room for a trailing dot
      {kIso, "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss", 19, 19},
      {{{"WertWahr", "x"}}, "dd.MM.yyyy", "dd.MM.yyyy", 10, 10},
      {{{"DatumReihenfolge", "MTJ"}, {"DatumTrenner", ""}, {"DatumBereichTrenner", "-"}}, "dd.MM.yyyy", "MMddyyyy", 8, 8},
  };
  for (const auto& c : cases) {
    const DarstellungsInformation d = info(c.options);
    EXPECT_EQ(d.getDisplayDatumFormat(c.pattern), c.display) << c.pattern;
    EXPECT_EQ(d.getMinDatumLaenge(c.pattern), c.minLength) << c.pattern;
    EXPECT_EQ(d.getMaxDatumLaenge(c.pattern), c.maxLength) << c.pattern;
  }
  const DarstellungsInformation d = info(kIso);
  // The range option replaces the "-" passed in; without options that argument came back
  // unchanged.
  EXPECT_EQ(d.getDatumBereichTrenner("-"), "/");
  EXPECT_EQ(d.getMaxDatumBereichLaenge("dd.MM.yyyy", "-"), 21);
}

TEST(DarstellungsInformationDates, ConvertsBothWays) {
  struct Case {
    Options options;
    std::string internal, pattern, display;
    bool fill;
  };
  Options zeros = kGermanDots;
  zeros.emplace_back("DatumNullenOptional", "j");
  // Each row must hold in both directions. The row with optional zeros uses two-digit parts, so no
  // zero can be dropped on the way.
  const Case cases[] = {
      {kIso, "31.12.2022", "dd.MM.yyyy", "2022-12-31", false},
      {kIso, "05.01.2022", "dd.MM.yyyy", "2022-01-05", false},
      {zeros, "15.11.2022", "dd.MM.yyyy", "15.11.2022", false},
      {kIso, "00.00.2022", "dd.MM.yyyy", "2022-00-00", true},  // unknown parts come back
      {kIso, "15.00.0000", "dd.MM.yyyy", "0000-00-15", true},
      {kIso, "31.12", "dd.MM", "12-31", false},
      {kGermanDots, "31.12", "dd.MM", "31.12", false},
  };
  for (const auto& c : cases) {
    const DarstellungsInformation d = info(c.options);
    EXPECT_EQ(d.datumToDisplay(c.internal, c.pattern, c.fill), c.display) << c.internal;
    EXPECT_EQ(d.datumFromDisplay(c.display, c.pattern, c.fill), c.internal) << c.display;
  }
  // without leading zeros on input; written back with them
  const DarstellungsInformation d = info(zeros);
  EXPECT_EQ(d.datumFromDisplay("5.1.2022", "dd.MM.yyyy", false), "05.01.2022");
  // The trailing dot is accepted on input and removed; it is the sixth character allowed by the
  // maximum length of dd.MM.
  EXPECT_EQ(info(kGermanDots).datumFromDisplay("31.12.", "dd.MM", false), "31.12");
}

TEST(DarstellungsInformationDates, ConvertsRanges) {
  const DarstellungsInformation iso = info(kIso);
  // Each end is reordered by itself and the separator replaced: 01.12 becomes 12-01, 31.01 becomes
  // 01-31, and "/" joins them. The range may run from December into January.
  EXPECT_EQ(iso.datumBereichToDisplay("01.12-31.01", "dd.MM", "-", 1), "12-01/01-31");
  EXPECT_EQ(iso.datumBereichFromDisplay("12-01/01-31", "dd.MM", "-", 1), "01.12-31.01");
  EXPECT_THROW(iso.datumBereichToDisplay("29.02-01.03", "dd.MM", "-", 0), std::out_of_range);  // 2022 has no 29 February
  const DarstellungsInformation none = info({});
  // Without date options the range comes back as it was.
  EXPECT_EQ(none.datumBereichToDisplay("01.12-31.01", "dd.MM", "-", 1), "01.12-31.01");
}
