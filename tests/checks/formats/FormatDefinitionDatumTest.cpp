/*
 * Tests the format definitions for a single date and for a date range: validation, attributes,
 * comparison, display conversion and creation through the factory. The validation tables build a
 * definition from a parameter record, run it through a FormatPruefer and compare the error key,
 * the message and the return code. An empty key in a row means a valid value, for which the
 * message must be empty and the code 0.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/checks/formats/FormatDefinitionDatumBereich.h"
#include "runtime/checks/formats/FormatDefinitionFactory.h"
#include "tests/checks/ErrorOf.h"
#include "tests/checks/formats/FormatPruefung.h"

namespace krv_test {
namespace {

// Holds for the pattern dd.MM.yyyy alone, since the message spells out the format; the dd.MM row
// below therefore carries its own text.
const std::string kDatumUngueltig = "Das Datum im Feld '$Feld$' ist nicht gültig. (Erforderliches Format: TT.MM.JJJJ).";

TEST(DatumCheck, Cases) {
  const struct {
    const char* name;
    // In order: the pattern, the switch for the extra check against the year 1900, and the kind of
    // partly known date. Kind 1 lets the day be 00; with kind 3 00.00.0000 passes, but a known day
    // in an unknown month (15.00.2022) does not.
    FormatParameterDatum record;
    // Fills in the year when the pattern has none: 29.02 is a date with 2024 and a format error
    // with 2022.
    int jahr;  // the data kind's year
    const char* wert;
    const char* key;  // empty: valid
    std::string text;
  } faelle[] = {
      {"valid", {"dd.MM.yyyy", false, 0}, 2022, "31.12.2022", "", ""},
      {"no such day", {"dd.MM.yyyy", false, 0}, 2022, "31.02.2022", "datumFormatFalsch", kDatumUngueltig},
      {"not a date", {"dd.MM.yyyy", false, 0}, 2022, "2022-12-31", "datumFormatFalsch", kDatumUngueltig},
      {"day before the limit", {"dd.MM.yyyy", false, 0}, 2022, "15.10.1583", "datumFalsch",
       "Das Datum im Feld '$Feld$' darf nicht vor dem 16.10.1583 liegen. (Erforderliches Format: TT.MM.JJJJ)."},
      {"first valid day", {"dd.MM.yyyy", false, 0}, 2022, "16.10.1583", "", ""},
      {"extra check before 1900", {"dd.MM.yyyy", true, 0}, 2022, "31.12.1899", "datumFalsch",
       "Das Datum im Feld '$Feld$' darf nicht vor dem Jahr 1900 liegen. (Erforderliches Format: TT.MM.JJJJ)."},
      {"extra check from 1900", {"dd.MM.yyyy", true, 0}, 2022, "01.01.1900", "", ""},
      {"unknown parts", {"dd.MM.yyyy", false, 3}, 2022, "00.00.0000", "", ""},
      {"unknown month with known day", {"dd.MM.yyyy", false, 3}, 2022, "15.00.2022", "datumFalsch",
       katalogtext(57)},
      {"unknown day where only the day may be unknown", {"dd.MM.yyyy", false, 1}, 2022, "00.05.2022", "", ""},
      {"partial date without parts", {"dd.MM.yyyy", false, 3}, 2022, "abc", "datumFormatFalsch", kDatumUngueltig},
      {"year from the data kind, leap year", {"dd.MM", false, 0}, 2024, "29.02", "", ""},
      {"year from the data kind, common year", {"dd.MM", false, 0}, 2022, "29.02", "datumFormatFalsch",
       "Das Datum im Feld '$Feld$' ist nicht gültig. (Erforderliches Format: TT.MM)."},
  };
  for (const auto& f : faelle) {
    // Built anew for each row because the year is fixed at construction; errors of an earlier row
    // cannot carry over either.
    FormatPruefer pruefer({}, ',', f.jahr);
    const FormatDefinitionDatum format(f.record);
    const Pruefung p = pruefer.check(format, f.wert);
    EXPECT_EQ(p.key(), f.key) << f.name;
    EXPECT_EQ(p.text(), f.text) << f.name;
    EXPECT_EQ(p.code, std::string(f.key).empty() ? 0 : 1) << f.name;
  }
}

// The constructor accepts the kind 7 and the error comes from check(), even for a fully known
// date. rfind with position 0 is a starts-with test, so the rest of the message stays open.
TEST(DatumCheck, UnknownKindOfPartialDateFailsAtTheCheck) {
  FormatPruefer pruefer;
  const FormatDefinitionDatum format(FormatParameterDatum{"dd.MM.yyyy", false, 7});
  EXPECT_EQ(errorOf([&] { pruefer.check(format, "01.01.2022"); }).rfind("Unbekannte Art der Teilbekanntheit: '", 0),
            0u);
}

TEST(DatumCheck, TraceLineOnlyWhenTheLoggerAsks) {
  FormatPruefer pruefer;
  const FormatDefinitionDatum format(FormatParameterDatum{"dd.MM.yyyy", false, 0});
  // The first call must leave no line, so that the comparison at the end sees exactly the one line
  // of the second call. That line shows <###> where the date would be.
  pruefer.check(format, "01.01.2022");
  EXPECT_TRUE(pruefer.logger.lines.empty());
  pruefer.logger.traceLevel = true;
  pruefer.check(format, "01.01.2022");
  EXPECT_EQ(pruefer.logger.lines, (std::vector<std::string>{"debug: Validiere Datum <###> ."}));
}

TEST(DatumBereichCheck, Cases) {
  const struct {
    const char* name;
    // In order: the pattern, the switch for the 1900 check, the separator and the year option.
    // With option 1 the end may fall in the next year, so 01.12-31.01 passes; with option 0 the
    // same value ends before it starts.
    FormatParameterDatumBereich record;
    const char* wert;
    const char* key;  // empty: valid
    std::string text;
  } faelle[] = {
      {"end in the next year", {"dd.MM", false, "-", 1}, "01.12-31.01", "", ""},
      {"end before start", {"dd.MM", false, "-", 0}, "01.12-31.01", "datumBereichNichtGueltig",
       katalogtext(65, {{"<timeIntervalFormat>", "TT.MM-TT.MM"}})},
      {"separator missing", {"dd.MM.yyyy", false, "-", 0}, "01.01.2022", "datumBereichTrennerFehlt",
       katalogtext(64, {{"<timeIntervalFormat>", "TT.MM.JJJJ-TT.MM.JJJJ"}})},
      {"second part missing", {"dd.MM.yyyy", false, "-", 0}, "01.01.2022-", "datumBereichFormatFalsch",
       katalogtext(64, {{"<timeIntervalFormat>", "TT.MM.JJJJ-TT.MM.JJJJ"}})},
      {"part does not parse", {"dd.MM.yyyy", false, "-", 0}, "01.01.2022-31.02.2022", "datumBereichFormatFalsch",
       katalogtext(64, {{"<timeIntervalFormat>", "TT.MM.JJJJ-TT.MM.JJJJ"}})},
      {"part does not parse while the year is corrected", {"dd.MM", false, "-", 1}, "31.02-01.03",
       "datumBereichFormatFalsch", katalogtext(64, {{"<timeIntervalFormat>", "TT.MM-TT.MM"}})},
      {"full dates", {"dd.MM.yyyy", false, "-", 0}, "01.01.2022-31.12.2022", "", ""},
      {"start before the limit", {"dd.MM.yyyy", false, "-", 0}, "15.10.1583-31.12.2022", "datumBereichDatumFalsch",
       katalogtext(66, {{"<timeIntervalFormat>", "TT.MM.JJJJ-TT.MM.JJJJ"}})},
      {"extra check tests the start year", {"dd.MM.yyyy", true, "-", 0}, "31.12.1899-31.12.2022",
       "datumBereichDatumFalsch", katalogtext(67, {{"<timeIntervalFormat>", "TT.MM.JJJJ-TT.MM.JJJJ"}})},
      {"extra check from 1900", {"dd.MM.yyyy", true, "-", 0}, "01.01.1900-31.12.2022", "", ""},
  };
  for (const auto& f : faelle) {
    FormatPruefer pruefer;
    const FormatDefinitionDatumBereich format(f.record);
    const Pruefung p = pruefer.check(format, f.wert);
    EXPECT_EQ(p.key(), f.key) << f.name;
    EXPECT_EQ(p.text(), f.text) << f.name;
    EXPECT_EQ(p.code, std::string(f.key).empty() ? 0 : 1) << f.name;
  }
}

TEST(DatumFormat, Attributes) {
  // The record holds the German spelling here, and the Format attribute must still come back as
  // dd.MM.yyyy.
  const FormatDefinitionDatum datum(FormatParameterDatum{"TT.MM.JJJJ", false, 3});
  EXPECT_EQ(attribut<std::string>(datum, "Feldtyp"), "Datum");
  EXPECT_EQ(attribut<std::string>(datum, "Format"), "dd.MM.yyyy");
  EXPECT_EQ(attribut<int>(datum, "MaxLaenge"), 10);
  EXPECT_EQ(attribut<int>(datum, "MinLaenge"), 10);
  EXPECT_TRUE(attributLeer(datum, "Nachkommastellen"));
  EXPECT_TRUE(datum.isTeilbekannt());
  EXPECT_EQ(datum.getFormatTyp(), 2);
  EXPECT_EQ(datum.getFormatPlatzhalter(), "<dateFormat>");
  EXPECT_EQ(datum.getDatumFormat(), "TT.MM.JJJJ");
  // The quotes around T do not count: the pattern has 18 characters, the value 16.
  EXPECT_EQ(attribut<int>(FormatDefinitionDatum(FormatParameterDatum{"yyyy-MM-dd'T'HH:mm", false, 0}), "MaxLaenge"),
            16);

  const FormatDefinitionDatumBereich bereich(FormatParameterDatumBereich{"dd.MM", false, "-", 2});
  EXPECT_EQ(attribut<std::string>(bereich, "Feldtyp"), "DatumBereich");
  EXPECT_EQ(attribut<std::string>(bereich, "Format"), "dd.MM-dd.MM");
  // Two parts of 5 characters and a separator of 1 make 11.
  EXPECT_EQ(attribut<int>(bereich, "MaxLaenge"), 11);
  EXPECT_EQ(bereich.getFormatTyp(), 3);
  EXPECT_EQ(bereich.getFormatPlatzhalter(), "<timeIntervalFormat>");
  EXPECT_EQ(bereich.getTrenner(), "-");
  EXPECT_EQ(bereich.getOption(), 2);
  EXPECT_FALSE(bereich.isTeilbekannt());
  EXPECT_EQ(bereich.getDefaultValue(TestMeta(',', 2022), {}), "");
}

TEST(DatumFormat, CompareByDate) {
  const FormatDefinitionDatum teilbekannt(FormatParameterDatum{"dd.MM.yyyy", false, 3});
  // As text "00" would sort before "31"; the result 1 shows that a date with unknown day and month
  // is not compared as text and ranks after the last day of its year.
  EXPECT_EQ(teilbekannt.compare("00.00.2022", "31.12.2022"), 1);
  EXPECT_EQ(teilbekannt.compare("01.01.2022", "02.01.2022"), -1);
  EXPECT_EQ(teilbekannt.compare("01.01.2022", "01.01.2022"), 0);
  const FormatDefinitionDatumBereich bereich(FormatParameterDatumBereich{"dd.MM.yyyy", false, "-", 0});
  // The start decides: 02.01. ranks after 01.01. although its range ends earlier, and the next
  // line gives 0 for equal starts with different ends.
  EXPECT_EQ(bereich.compare("02.01.2022-03.01.2022", "01.01.2022-31.12.2022"), 1);
  EXPECT_EQ(bereich.compare("01.01.2022-03.01.2022", "01.01.2022-31.12.2022"), 0);
}

TEST(DatumFormat, ConvertLeavesEmptyValues) {
  const FormatPruefer pruefer;
  const FormatDefinitionDatum datum(FormatParameterDatum{"dd.MM.yyyy", false, 0});
  EXPECT_EQ(pruefer.toDisplay(datum, ""), "");
}

// Single letters are widened, so d.M.yyyy reads like dd.MM.yyyy. Lower-case mm (minutes) and hh
// stay as they are, and the marker a becomes AM/PM.
TEST(DatumFormat, GermanPatternText) {
  const struct {
    const char* pattern;
    const char* text;
  } faelle[] = {
      {"dd.MM.yyyy", "TT.MM.JJJJ"}, {"d.M.yyyy", "TT.MM.JJJJ"}, {"MM/yy", "MM/JJ"}, {"hh:mm a", "hh:mm AM/PM"}};
  for (const auto& f : faelle) EXPECT_EQ(toGermanPatternText(f.pattern), f.text) << f.pattern;
}

TEST(DatumFormat, FactoryBuildsBothKinds) {
  // Throws when called, so the test also shows that date formats are built without asking for the
  // table cache. The return type must be written out, as a body that only throws would be deduced
  // as void.
  const TableCacheZugriff keinCache = []() -> const ITableCache& { throw std::logic_error("not asked"); };
  const FormatParameterDatum datum{"dd.MM.yyyy", false, 0};
  const FormatParameterDatumBereich bereich{"dd.MM", false, "-", 1};
  EXPECT_EQ(createFormatDefinition(FORMAT_DATUM, &datum, keinCache)->getFormatTyp(), 2);
  EXPECT_EQ(createFormatDefinition(FORMAT_DATUM_BEREICH, &bereich, keinCache)->getFormatTyp(), 3);
  // A null record is refused with an exception, not turned into a format with defaults.
  EXPECT_THROW(createFormatDefinition(FORMAT_DATUM, nullptr, keinCache), std::invalid_argument);
}

}  // namespace
}  // namespace krv_test
