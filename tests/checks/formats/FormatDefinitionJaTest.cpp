/*
 * Tests the two formats for yes fields: FormatDefinitionJa, which knows one text, and
 * FormatDefinitionJaNein, which knows a true and a false text. The texts come from the parameter
 * record, and the display options WertWahr and WertFalsch can replace them for checking and for
 * conversion. The tests run each definition with and without options, then cover attributes,
 * comparison and the factory.
 */
#include <gtest/gtest.h>

#include "runtime/checks/formats/FormatDefinitionFactory.h"
#include "runtime/checks/formats/FormatDefinitionJa.h"
#include "tests/checks/formats/FormatPruefung.h"

namespace krv_test {
namespace {

// A null argument leaves its option unset, which is how the rows ask for the text from the record.
DarstellungsOptionen optionen(const char* wahr, const char* falsch) {
  DarstellungsOptionen options;
  if (wahr != nullptr) options.setOption("WertWahr", wahr);
  if (falsch != nullptr) options.setOption("WertFalsch", falsch);
  return options;
}

// The option replaces the record's text and is no second choice: with "ja" set, "X" is refused and
// the message names "ja". The comparison respects case, so "x" fails against "X".
TEST(JaCheck, OnlyTheTrueText) {
  const FormatDefinitionJa ja(FormatParameterJa{"X"});
  const struct {
    const char* wahrOption;  // null: not set
    const char* wert;
    const char* genannt;  // the text the message names; null: valid
  } faelle[] = {
      {nullptr, "X", nullptr}, {nullptr, "x", "X"}, {nullptr, "1", "X"}, {"ja", "ja", nullptr}, {"ja", "X", "ja"},
  };
  for (const auto& f : faelle) {
    FormatPruefer pruefer(optionen(f.wahrOption, nullptr));
    const Pruefung p = pruefer.check(ja, f.wert);
    if (f.genannt == nullptr) {
      EXPECT_EQ(p.code, 0) << f.wert;
      EXPECT_TRUE(p.fehler.empty()) << f.wert;
      continue;
    }
    EXPECT_EQ(p.code, 1) << f.wert;
    EXPECT_EQ(p.key(), "feldJaFalsch") << f.wert;
    EXPECT_EQ(p.text(), "'$Feld$': Unzulässiges Zeichen: Es darf nur '" + std::string(f.genannt) +
                            "' (für Ja) eingetragen werden.")
        << f.wert;
  }
}

// With the option set, the value itself is not looked at: any non-empty value is shown as "ja",
// and any display text, even "nein", turns back into "X". An empty value stays empty.
TEST(JaFormat, ConvertReplacesAnyValueWithTheOption) {
  const FormatDefinitionJa ja(FormatParameterJa{"X"});
  const FormatPruefer mitJa(optionen("ja", nullptr));
  EXPECT_EQ(mitJa.toDisplay(ja, "X"), "ja");
  EXPECT_EQ(mitJa.toDisplay(ja, "irgendwas"), "ja");
  EXPECT_EQ(mitJa.fromDisplay(ja, "ja"), "X");
  EXPECT_EQ(mitJa.fromDisplay(ja, "nein"), "X");
  EXPECT_EQ(mitJa.toDisplay(ja, ""), "");
  // Without the option both directions hand the value through unchanged, so "ja" is not mapped to
  // "X".
  const FormatPruefer ohne;
  EXPECT_EQ(ohne.toDisplay(ja, "X"), "X");
  EXPECT_EQ(ohne.fromDisplay(ja, "ja"), "ja");
}

TEST(JaFormat, Attributes) {
  const FormatDefinitionJa ja(FormatParameterJa{"true"});
  EXPECT_EQ(attribut<std::string>(ja, "Feldtyp"), "Ja");
  EXPECT_EQ(attribut<std::string>(ja, "WertWahr"), "true");
  // Both lengths are that of the one allowed text, 4 for "true".
  EXPECT_EQ(attribut<int>(ja, "MinLaenge"), 4);
  EXPECT_EQ(attribut<int>(ja, "MaxLaenge"), 4);
  EXPECT_TRUE(attributLeer(ja, "WertFalsch"));
  EXPECT_EQ(ja.getFormatTyp(), 4);
  // Different values still compare as equal here, so compare() cannot be used to tell whether two
  // values match.
  EXPECT_EQ(ja.compare("true", "x"), 0);
  EXPECT_EQ(ja.getDefaultValue(TestMeta(',', 2022), {}), "");
}

// Each option replaces its own text independently. With just WertWahr set to "ja", the valid
// values are "ja" and "2", and the record's "1" is no longer accepted.
TEST(JaNeinCheck, TrueOrFalseText) {
  const FormatDefinitionJaNein jaNein(FormatParameterJaNein{"1", "2"});
  const struct {
    const char* wahrOption;
    const char* falschOption;
    const char* wert;
    const char* genannt;  // "<true>/<false>" named by the message; null: valid
  } faelle[] = {
      {nullptr, nullptr, "1", nullptr}, {nullptr, nullptr, "2", nullptr}, {nullptr, nullptr, "3", "1/2"},
      {"ja", nullptr, "ja", nullptr},   {"ja", nullptr, "2", nullptr},    {"ja", nullptr, "1", "ja/2"},
      {"ja", "nein", "nein", nullptr},  {"ja", "nein", "Nein", "ja/nein"},
  };
  for (const auto& f : faelle) {
    FormatPruefer pruefer(optionen(f.wahrOption, f.falschOption));
    const Pruefung p = pruefer.check(jaNein, f.wert);
    if (f.genannt == nullptr) {
      EXPECT_EQ(p.code, 0) << f.wert;
      continue;
    }
    const std::string genannt = f.genannt;
    // Splits the expected pair, so "ja/2" gives "ja" for the true text and "2" for the false one.
    // A text in the table must not contain a slash itself.
    const std::size_t slash = genannt.find('/');
    EXPECT_EQ(p.key(), "feldJaNeinFalsch") << f.wert;
    EXPECT_EQ(p.text(), "'$Feld$': Unzulässiges Zeichen: Es darf nur '" + genannt.substr(0, slash) +
                            "' (für Ja) oder '" + genannt.substr(slash + 1) + "' (für Nein) eingetragen werden.")
        << f.wert;
  }
}

TEST(JaNeinFormat, ConvertAndCompare) {
  const FormatDefinitionJaNein jaNein(FormatParameterJaNein{"1", "2"});
  const FormatPruefer mitTexten(optionen("ja", "nein"));
  EXPECT_EQ(mitTexten.toDisplay(jaNein, "1"), "ja");
  EXPECT_EQ(mitTexten.toDisplay(jaNein, "2"), "nein");
  // Unlike the format with one text, a value that matches neither text passes through unchanged,
  // here and in fromDisplay below.
  EXPECT_EQ(mitTexten.toDisplay(jaNein, "3"), "3");
  EXPECT_EQ(mitTexten.fromDisplay(jaNein, "nein"), "2");
  EXPECT_EQ(mitTexten.fromDisplay(jaNein, "1"), "1");
  const FormatPruefer nurWahr(optionen("ja", nullptr));
  // Without WertFalsch there is nothing to replace "2" with, so it stays.
  EXPECT_EQ(nurWahr.toDisplay(jaNein, "2"), "2");

  EXPECT_LT(jaNein.compare("1", "2"), 0);
  EXPECT_GT(jaNein.compare("2", "1"), 0);
  // "3" is neither text and yet compares as equal to the false text, so a result of 0 does not
  // mean equal strings.
  EXPECT_EQ(jaNein.compare("2", "3"), 0);
}

TEST(JaNeinFormat, Attributes) {
  const FormatDefinitionJaNein jaNein(FormatParameterJaNein{"ja", "nein"});
  EXPECT_EQ(attribut<std::string>(jaNein, "Feldtyp"), "JaNein");
  EXPECT_EQ(attribut<std::string>(jaNein, "WertWahr"), "ja");
  EXPECT_EQ(attribut<std::string>(jaNein, "WertFalsch"), "nein");
  // The shorter text sets the minimum ("ja", 2) and the longer one the maximum ("nein", 4).
  EXPECT_EQ(attribut<int>(jaNein, "MinLaenge"), 2);
  EXPECT_EQ(attribut<int>(jaNein, "MaxLaenge"), 4);
  EXPECT_EQ(jaNein.getFormatTyp(), 5);
}

TEST(JaFormat, FactoryBuildsBoth) {
  // Makes the test fail if building either format asks for the table cache.
  const TableCacheZugriff keinCache = []() -> const ITableCache& { throw std::logic_error("not asked"); };
  const FormatParameterJa ja{"X"};
  const FormatParameterJaNein jaNein{"1", "2"};
  EXPECT_EQ(createFormatDefinition(FORMAT_JA, &ja, keinCache)->getFormatTyp(), 4);
  EXPECT_EQ(createFormatDefinition(FORMAT_JA_NEIN, &jaNein, keinCache)->getFormatTyp(), 5);
}

}  // namespace
}  // namespace krv_test
