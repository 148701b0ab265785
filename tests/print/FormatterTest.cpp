/*
 * Checks the field formatters by table: each row sets up one field with its variables, and run
 * sends it through the formatter that the factory gives for the row's format name. A formatter
 * yields two texts, the print text and the value for the Kennzahl, and both are compared. Further
 * tests check what is logged when a formatter cannot do its work, and that the second output is
 * optional. The fixture holds the lookup tables that the formatters reach through the print data.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/print/formatter/FormatterFactory.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2::businesslogic::formatter {
namespace {

using printtest::FakeDefinitionen;
using printtest::FakePrintDaten;
using printtest::LoggedTest;

// Start value of the second output. A row that keeps it as its expectation states that the
// formatter leaves that output untouched, as "Jahr" does. An empty start value could not be told
// from an empty text that was written, which the row "Datum JJJJMMTT" expects.
constexpr const char* kUnwritten = "<nicht geschrieben>";

// One row of a test table; the defaults let a row name only what matters to it. Designated
// initialisers must follow the order of declaration, so moving a field here can break rows that
// name it.
struct FormatCase {
  std::string name{};
  std::string formatName{};
  std::string value{};
  // This path is also the key of the fixture's enumeration text. The DatumBereich rows replace it,
  // because there the path decides how the Kennzahl value is made.
  std::string kennung = "/USt2A/Feld";
  std::string formatPattern{};
  // Rows that leave this at -1, such as "ganze Euro", expect no decimals: 1234567 prints as
  // 1.234.567.
  int nachkommastellen = -1;
  std::string datumsformat{};
  std::string vordefinierterTyp{};
  std::map<std::string, std::string> global{};
  std::map<std::string, std::string> local{};
  std::string output{};
  std::string kennzahlWert = kUnwritten;
};

class FormatterTest : public LoggedTest {
 protected:
  FormatterTest() {
    // Each table knows one number. The Steuernummer 9198000000000 has no entry, and its row
    // expects the stored value back without an error in the log.
    definitionen_.laenderformat["9198012345678"] = "198/123/45678";
    definitionen_.bescheidEWAz["2870123456789"] = "287/012-3-45678.9";
    printDaten_.definitionen = &definitionen_;
    printDaten_.enumerationTexte[{"/USt2A/Feld", "2"}] = "Sollversteuerung";
  }

  // Output and Kennzahl value of the case's field.
  std::pair<std::string, std::string> run(const FormatCase& c, const plugin2::iface::IPrintDaten* printDaten) {
    auto field = printtest::makeField({{DataItemSetOlvaData2::getPropertyFeldkennung(), c.kennung},
                                       {DataItemSetOlvaData2::getPropertyWert(), c.value},
                                       {DataItemSetOlvaData2::getPropertyFormat(), c.formatPattern},
                                       {DataItemSetOlvaData2::getPropertyAnzahlnachkommastellen(),
                                        c.nachkommastellen}});
    field->setDatumsformat(c.datumsformat);
    field->setVordefinierterTyp(c.vordefinierterTyp);
    FormatState state;
    for (const auto& [name, value] : c.global) state.getVariables(FormatState::kScopeGlobal)->setStringVariable(name, value);
    const auto local = state.openContext();
    for (const auto& [name, value] : c.local) local->setStringVariable(name, value);
    // The date rows are worked against the year 2022: "05" with the format MM prints as 05.2022,
    // and some date ranges are cut to this year for the Kennzahl.
    const FieldContext context(*field, state, "2022", printDaten);
    std::string output;
    std::string kennzahlWert = kUnwritten;
    const std::string returned =
        FormatterFactory::instance().getFormatter(c.formatName).format(output, context, &kennzahlWert);
    // A formatter returns the same text that it writes to output, so a caller may use either.
    EXPECT_EQ(returned, output) << c.name;
    return {output, kennzahlWert};
  }

  // Declared before printDaten_, which holds a pointer to it, and therefore destroyed after it.
  FakeDefinitionen definitionen_;
  FakePrintDaten printDaten_;
};

// With two decimals, digits without a separator count in hundredths, so 5 prints as 0,05 and
// 123456 as 1.234,56, while a value with a point is taken as it stands and 1234.5 prints as
// 1.234,5. The pattern ha/a/m splits the digits in pairs from the right and fills up with zeros:
// 12345 gives 1/23/45 and 7 gives 0/00/07.
TEST_F(FormatterTest, EveryFormatterRuleGivesItsPrintTextAndKennzahlValue) {
  // JaNein chooses between these texts by comparing the value with jaWert: with jaWert 1 the value
  // 1 gives X and the value 2 gives a dash. Without the texts the value itself is printed. The
  // value true prints as Ja or Nein instead, but its Kennzahl value still comes from these texts.
  const std::map<std::string, std::string> jaNeinTexte{{"k_true_drucktext", "X"}, {"k_false_drucktext", "-"}};
  // Stored dates with points keep only their digits for the Kennzahl, 31.01.2022 giving 31012022,
  // while JJJJMMTT and TTMM give an empty text. DatumBereich prints the range as stored. For the
  // fields 0500703, 0503903 and 0501903 the Kennzahl value is the part inside 2022 as day and
  // month: 15.03.2021-30.06.2022 gives 01013006, and a range wholly outside gives keinWert.
  // Another field, or a range with fewer than sixteen digits, keeps its digits as they are.
  const FormatCase cases[] = {
      {.name = "String", .formatName = "String", .value = "Muster GmbH", .output = "Muster GmbH",
       .kennzahlWert = "Muster GmbH"},
      {.name = "Zahl 5 mit Cent", .formatName = "Zahl", .value = "5", .nachkommastellen = 2, .output = "0,05",
       .kennzahlWert = "0,05"},
      {.name = "Zahl 123456", .formatName = "GeldBetragMitCent", .value = "123456", .nachkommastellen = 2,
       .output = "1.234,56", .kennzahlWert = "1.234,56"},
      {.name = "Zahl mit Punkt", .formatName = "Zahl", .value = "1234.5", .nachkommastellen = 2, .output = "1.234,5",
       .kennzahlWert = "1.234,5"},
      {.name = "Zahl leer", .formatName = "Zahl", .value = "", .nachkommastellen = 2, .output = "0,00",
       .kennzahlWert = "0,00"},
      {.name = "Zahl 12", .formatName = "Zahl", .value = "12", .nachkommastellen = 2, .output = "0,12",
       .kennzahlWert = "0,12"},
      {.name = "negativ -5", .formatName = "Zahl", .value = "-5", .nachkommastellen = 2, .output = "-0,05",
       .kennzahlWert = "-0,05"},
      {.name = "negativ -12", .formatName = "Zahl", .value = "-12", .nachkommastellen = 2, .output = "-0,12",
       .kennzahlWert = "-0,12"},
      {.name = "negativ -123456", .formatName = "Zahl", .value = "-123456", .nachkommastellen = 2,
       .output = "-1.234,56", .kennzahlWert = "-1.234,56"},
      {.name = "ganze Euro", .formatName = "GeldBetragOhneCent", .value = "1234567", .output = "1.234.567",
       .kennzahlWert = "1.234.567"},
      {.name = "ha/a/m 7", .formatName = "Zahl", .value = "7", .formatPattern = "ha/a/m", .output = "0/00/07",
       .kennzahlWert = "0/00/07"},
      {.name = "ha/a/m 12345", .formatName = "Zahl", .value = "12345", .formatPattern = "ha/a/m",
       .output = "1/23/45", .kennzahlWert = "1/23/45"},
      {.name = "ha/a/m 345", .formatName = "Zahl", .value = "345", .formatPattern = "ha/a/m", .output = "0/03/45",
       .kennzahlWert = "0/03/45"},
      {.name = "Jahr", .formatName = "Zahl", .value = "2022", .formatPattern = "JJJJ", .nachkommastellen = 2,
       .output = "2022"},
      {.name = "Ja mit Texten", .formatName = "Ja", .value = "1",
       .global = {{"k_true_drucktext", "[${wert}]"}, {"k_true_kennzahltext", "${wert}${wert}"}}, .output = "[1]",
       .kennzahlWert = "11"},
      {.name = "Ja ohne Texte", .formatName = "Ja", .value = "1", .output = "1", .kennzahlWert = "1"},
      {.name = "JaNein ja", .formatName = "JaNein", .value = "1", .global = jaNeinTexte, .local = {{"jaWert", "1"}},
       .output = "X", .kennzahlWert = "X"},
      {.name = "JaNein nein", .formatName = "JaNein", .value = "2", .global = jaNeinTexte,
       .local = {{"jaWert", "1"}}, .output = "-", .kennzahlWert = "-"},
      {.name = "JaNein ja ohne Texte", .formatName = "JaNein", .value = "1", .local = {{"jaWert", "1"}},
       .output = "1", .kennzahlWert = "1"},
      {.name = "JaNein nein ohne Texte", .formatName = "JaNein", .value = "2", .local = {{"jaWert", "1"}},
       .output = "2", .kennzahlWert = "2"},
      {.name = "JaNein true ohne jaWert", .formatName = "JaNein", .value = "true", .global = jaNeinTexte,
       .output = "Nein", .kennzahlWert = "-"},
      {.name = "JaNein true mit jaWert", .formatName = "JaNein", .value = "true", .global = jaNeinTexte,
       .local = {{"jaWert", "true"}}, .output = "Ja", .kennzahlWert = "X"},
      {.name = "JaNein leer ohne jaWert", .formatName = "JaNein", .value = "", .global = jaNeinTexte,
       .output = "-", .kennzahlWert = "-"},
      {.name = "Datum JJJJMMTT", .formatName = "Datum", .value = "20220131", .datumsformat = "JJJJMMTT",
       .output = "31.01.2022", .kennzahlWert = ""},
      {.name = "Datum TTMM", .formatName = "Datum", .value = "3101", .datumsformat = "TTMM", .output = "31.01.",
       .kennzahlWert = ""},
      {.name = "Datum MM", .formatName = "Datum", .value = "05", .datumsformat = "MM", .output = "05.2022",
       .kennzahlWert = "05.2022"},
      {.name = "Datum TT.MM.", .formatName = "Datum", .value = "31.01.", .datumsformat = "TT.MM.",
       .output = "31.01.2022", .kennzahlWert = "3101"},
      {.name = "Datum sonst", .formatName = "Datum", .value = "31.01.2022", .datumsformat = "TT.MM.JJJJ",
       .output = "31.01.2022", .kennzahlWert = "31012022"},
      {.name = "Datum zu kurz fuer TTMM", .formatName = "Datum", .value = "310", .datumsformat = "TTMM",
       .output = "310", .kennzahlWert = ""},
      {.name = "Datum zu kurz fuer JJJJMMTT", .formatName = "Datum", .value = "2022013", .datumsformat = "JJJJMMTT",
       .output = "2022013", .kennzahlWert = ""},
      {.name = "Bereich vor dem Jahr", .formatName = "DatumBereich", .value = "01.01.2021-31.12.2021",
       .kennung = "/USt2A/Allg/0500703", .output = "01.01.2021-31.12.2021", .kennzahlWert = "keinWert"},
      {.name = "Bereich nach dem Jahr", .formatName = "DatumBereich", .value = "01.01.2023-31.03.2024",
       .kennung = "/USt2A/Allg/0503903", .output = "01.01.2023-31.03.2024", .kennzahlWert = "keinWert"},
      {.name = "Bereich ins Jahr", .formatName = "DatumBereich", .value = "15.03.2021-30.06.2022",
       .kennung = "/USt2A/Allg/0500703", .output = "15.03.2021-30.06.2022", .kennzahlWert = "01013006"},
      {.name = "Bereich ueber das Jahr", .formatName = "DatumBereich", .value = "15.03.2022-30.06.2023",
       .kennung = "/USt2A/Allg/0501903", .output = "15.03.2022-30.06.2023", .kennzahlWert = "15033112"},
      {.name = "Bereich anderes Feld", .formatName = "DatumBereich", .value = "15.03.2021-30.06.2022",
       .kennung = "/USt2A/Allg/0500704", .output = "15.03.2021-30.06.2022", .kennzahlWert = "1503202130062022"},
      {.name = "Bereich mit zu wenigen Ziffern", .formatName = "DatumBereich", .value = "15.03.2021-30.06.20xx",
       .kennung = "/USt2A/Allg/0500703", .output = "15.03.2021-30.06.20xx", .kennzahlWert = "15032021300620"},
      {.name = "Steuernummer", .formatName = "Steuernummer", .value = "9198012345678",
       .vordefinierterTyp = "Steuernummer", .output = "198/123/45678", .kennzahlWert = "9198012345678"},
      {.name = "Steuernummer unbekannt", .formatName = "Steuernummer", .value = "9198000000000",
       .vordefinierterTyp = "Steuernummer", .output = "9198000000000", .kennzahlWert = "9198000000000"},
      {.name = "EWAz", .formatName = "EinheitswertAktenzeichen", .value = "2870123456789",
       .vordefinierterTyp = "EinheitswertAktenzeichen", .output = "287/012-3-45678.9",
       .kennzahlWert = "2870123456789"},
      {.name = "Datum MMJJ", .formatName = "DATUM_MMJJ", .value = "05/22", .vordefinierterTyp = "DATUM_MMJJ",
       .output = "05/22", .kennzahlWert = "0522"},
      {.name = "IBAN", .formatName = "IBAN", .value = "DE02120300000000202051", .vordefinierterTyp = "IBAN",
       .output = "DE02120300000000202051", .kennzahlWert = "DE02120300000000202051"},
      {.name = "E-Mail Punycode", .formatName = "EMail", .value = "info@xn--mller-kva.de",
       .vordefinierterTyp = "EMail", .output = "info@m\xC3\xBCller.de", .kennzahlWert = "info@xn--mller-kva.de"},
      {.name = "E-Mail ASCII", .formatName = "EMail", .value = "info@example.de", .vordefinierterTyp = "EMail",
       .output = "info@example.de", .kennzahlWert = "info@example.de"},
      {.name = "Enumeration Schluessel", .formatName = "Enumeration", .value = "2", .output = "2",
       .kennzahlWert = "2"},
      {.name = "Enumeration Anzeigetext", .formatName = "Enumeration", .value = "2",
       .local = {{"oberflaechenwertDrucken", "ja"}}, .output = "Sollversteuerung", .kennzahlWert = "2"},
  };
  for (const auto& c : cases) {
    const auto [output, kennzahlWert] = run(c, &printDaten_);
    EXPECT_EQ(output, c.output) << c.name;
    EXPECT_EQ(kennzahlWert, c.kennzahlWert) << c.name;
  }
  // The table includes an unknown Steuernummer and dates too short for their format; falling back
  // to the stored text in those cases must not count as an error.
  EXPECT_TRUE(linesAt(lines(), 4).empty());
}

// Each row breaks one thing and expects the stored value as print text. The Kennzahl value is the
// stored one too, except in the row without a type name, where it is written empty. One row passes
// no print data at all, and the EWAz conversion then has to fail in the same way as for an unknown
// number.
TEST_F(FormatterTest, FailuresAreLoggedAndPrintTheStoredValue) {
  const struct {
    FormatCase c;
    bool withPrintDaten;
    // 4 is the error level. The one row with 3 is an address that can be decoded but would then
    // hold characters outside the permitted set, so it is printed undecoded.
    int level;
    std::string line;
  } cases[] = {
      {{.name = "unbekanntes Format", .formatName = "Waehrung", .value = "12", .output = "12", .kennzahlWert = "12"},
       true, 4, "Unbekanntes Feldformat: Waehrung. Es wird das Feldformat 'String' verwendet."},
      {{.name = "ohne Typname", .formatName = "IBAN", .value = "DE02", .output = "DE02", .kennzahlWert = ""}, true, 4,
       "Illegales Feldformat f\xC3\xBCr VordefiniertFormatter: /USt2A/Feld"},
      {{.name = "EWAz fehlgeschlagen", .formatName = "EinheitswertAktenzeichen", .value = "1",
        .vordefinierterTyp = "EinheitswertAktenzeichen", .output = "1", .kennzahlWert = "1"},
       true, 4, "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld /USt2A/Feld"},
      {{.name = "EWAz ohne Druckdaten", .formatName = "EinheitswertAktenzeichen", .value = "2870123456789",
        .vordefinierterTyp = "EinheitswertAktenzeichen", .output = "2870123456789",
        .kennzahlWert = "2870123456789"},
       false, 4, "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld /USt2A/Feld"},
      {{.name = "E-Mail nicht dekodierbar", .formatName = "EMail", .value = "a@xn--99999999999.de",
        .vordefinierterTyp = "EMail", .output = "a@xn--99999999999.de", .kennzahlWert = "a@xn--99999999999.de"},
       true, 4,
       "VordefiniertFormatter: Dekodierung von E-Mail-Addresse \"a@xn--99999999999.de\" in Feld /USt2A/Feld "
       "fehlgeschlagen."},
      {{.name = "E-Mail ausserhalb der Zeichen", .formatName = "EMail", .value = "a@xn--wgv71a.de",
        .vordefinierterTyp = "EMail", .output = "a@xn--wgv71a.de", .kennzahlWert = "a@xn--wgv71a.de"},
       true, 3,
       "VordefiniertFormatter: Die E-Mail-Addresse \"a@xn--wgv71a.de\" in Feld /USt2A/Feld wird nicht dekodiert "
       "gedruckt, weil die dekodierte Zeichenfolge Zeichen ausserhalb von VDM-ZulZeich beinhaltet."},
  };
  for (const auto& [c, withPrintDaten, level, line] : cases) {
    // The result is dropped on purpose: what earlier rows logged must not count in the exact
    // comparison below.
    lines();
    const auto [output, kennzahlWert] = run(c, withPrintDaten ? &printDaten_ : nullptr);
    EXPECT_EQ(output, c.output) << c.name;
    EXPECT_EQ(kennzahlWert, c.kennzahlWert) << c.name;
    // The whole list is compared, so a second line at this level fails the row as well.
    EXPECT_EQ(linesAt(lines(), level), std::vector<std::string>{line}) << c.name;
  }
}

// The last argument of format may be left out, and the print text still comes back. The address
// checks show that one formatter object serves several format names, IBAN and BIC for instance, so
// state kept in a formatter would carry over between them.
TEST_F(FormatterTest, TheSecondOutputIsWrittenOnlyWhenAskedFor) {
  auto field = printtest::makeField({{DataItemSetOlvaData2::getPropertyWert(), "5"},
                                     {DataItemSetOlvaData2::getPropertyAnzahlnachkommastellen(), 2}});
  FormatState state;
  // Zahl needs no print data, so a null pointer is enough here.
  const FieldContext context(*field, state, "2022", nullptr);
  std::string output;
  EXPECT_EQ(FormatterFactory::instance().getFormatter("Zahl").format(output, context), "0,05");
  EXPECT_EQ(&FormatterFactory::instance().getFormatter("IBAN"), &FormatterFactory::instance().getFormatter("BIC"));
  EXPECT_EQ(&FormatterFactory::instance().getFormatter("String"),
            &FormatterFactory::instance().getFormatter("Bundessteuernummer"));
}

}  // namespace
}  // namespace olva::print2::businesslogic::formatter
