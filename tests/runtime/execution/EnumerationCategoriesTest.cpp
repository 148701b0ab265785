/*
 * Asks the controller whether a field's value is a key of an enumeration table under one of the
 * given categories. A small table is wrapped in a cache and attached to Bez through its format
 * parameter, then two values are entered and the run started. Missing values, unmatched categories
 * and fields without such a table answer false, while an empty field list raises an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/checks/ITableCache.h"
#include "tests/checks/CompressedTable.h"
#include "tests/runtime/execution/ControllerFixture.h"
#include "tests/runtime/execution/VariantFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

constexpr LogicValue T = LOGIC_TRUE;
constexpr LogicValue F = LOGIC_FALSE;

// Tax offices by federal state: Bez becomes a key of this table, Land its category.
struct Aemter {
  // Each member is built from the one before: records takes the table's record and the end marker,
  // and cache points into records. Reordering them would use members before they are initialised.
  CompressedTable tabelle{"Aemter",
                          "Land;Amt;Amt_Display\n"
                          "BY;9101;FA Muenchen\n"
                          "BY;9102;FA Nuernberg\n"
                          "BE;1101;FA Berlin\n"};
  std::vector<EmbeddedTable> records{tabelle.record(), kEndOfTables};
  ITableCache cache{records.data()};
};

KRVString text(const std::string& t) { return makeString(t); }

}  // namespace

TEST(EnumerationCategories, ValueAmongTheKeysOfTheCategories) {
  static const Aemter aemter;
  static constexpr const char* kKategorien[] = {"Land", nullptr};
  static constexpr FormatParameterTabellenEnumeration kAmt{"Amt $Feld.Wert$ unbekannt", "Aemter", "Amt", kKategorien};
  VariantRun run("/Erkl/Pos/Bez", kAmt, &aemter.cache);
  run.eingabe.add("/Erkl/Pos/Bez", {1, 1, 1}, "9102");
  // The same text as in Bez, but in a field without the table format, so the last case shows that
  // the text alone does not decide.
  run.eingabe.add("/Erkl/Pos/Betrag", {1, 1, 1}, "9102");
  const MainValidatorController& c = run.start();
  ASSERT_EQ(run.formal.getAnzahl(), 0);
  const std::vector<FieldReference> bez{ref("Bez", {1, -1, 1})};
  // Row 2 gets no value, so this reference finds nothing to look up.
  const std::vector<FieldReference> leer{ref("Bez", {1, 2, 1})};
  const struct {
    const char* label;
    std::vector<FieldReference> list;
    std::vector<KRVString> kategorien;
    LogicValue expected;
  } cases[] = {
      {"9102 of BY", bez, {text("BY")}, T},
      {"9102 of BE", bez, {text("BE")}, F},
      {"unknown category", bez, {text("HH")}, F},
      {"empty category", bez, {KRVString::emptyString()}, F},
      {"absent category", bez, {KRVString::absentString()}, F},
      {"field without value", leer, {text("BY")}, F},
      {"field without categories", {ref("Betrag", {1, -1, 1})}, {text("BY")}, F},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(c.valueInEnumerationCategories(posZeile(1), k.list, k.kategorien), k.expected) << k.label;
  }
  try {
    // The category is one that matches, so only the empty field list can be the cause of the
    // exception.
    c.valueInEnumerationCategories(posZeile(1), {}, {text("BY")});
    ADD_FAILURE() << "an empty list raises";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }
}
