/*
 * Table-driven tests for the formal checks on an identifier's index list, on its leading index and
 * on the text of a value. Each check returns an optional error, and the tables pair an input with
 * the expected key, trace flag and a piece of the message, which expectResult compares. The last
 * test ties the checks to the boolean shortcuts indicesPass and usbPasses: over a grid of limits
 * and indices a shortcut must be true exactly when the matching checks report nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "runtime/formal/FormalValueChecks.h"
#include "runtime/data/RtExternalIdentifier.h"

using namespace dravelrules_51_0;
using namespace dravelrules_51_0::FormalValueChecks;

namespace {

// A row that names just a key expects mitTrace to be true and, through the empty textPart, a
// message that still holds its field name placeholder.
struct Expected {
  const char* key;  // null: no error
  bool mitTrace = true;
  const char* textPart = "";
};

void expectResult(const std::optional<FormalerFehler>& got, const Expected& want, const std::string& label) {
  if (want.key == nullptr) {
    // The streamed part is evaluated only when the expectation fails, so got->key is not read from
    // an empty optional.
    EXPECT_FALSE(got.has_value()) << label << " gave " << got->key;
    return;
  }
  // ASSERT returns from this helper, not from the calling test, so the remaining rows of a table
  // still run.
  ASSERT_TRUE(got.has_value()) << label;
  EXPECT_STREQ(got->key, want.key) << label;
  EXPECT_EQ(got->mitTrace, want.mitTrace) << label;
  // An empty textPart is found in any string, so this line tests nothing for such rows; the
  // placeholder test below takes its place.
  EXPECT_NE(got->text.find(want.textPart), std::string::npos) << label << ": " << got->text;
  if (*want.textPart == '\0') {
    EXPECT_NE(got->text.find("$<fieldName>$"), std::string::npos) << label << ": left for the reporter";
  }
}

// Names a row in failure output: {1, 99, 1} becomes "1,99,1,", and an empty list an empty string.
std::string label(const std::vector<int>& v) {
  std::string s;
  for (int i : v) s += std::to_string(i) + ",";
  return s;
}

}  // namespace

TEST(FormalIndexCount, ReportsBothCountsAndThePath) {
  const RtExternalIdentifier id("/USt2A/Ber/F", {1, 1});
  EXPECT_FALSE(checkIndexCount(id, 2).has_value());
  const auto f = checkIndexCount(id, 3);
  ASSERT_TRUE(f.has_value());
  EXPECT_STREQ(f->key, "falscheAnzahlIndices");
  EXPECT_EQ(f->id, 82);
  EXPECT_EQ(f->text, "Für das Feld '/USt2A/Ber/F' wurden 2 Indices spezifiziert, aber 3 Indices erwartet.");
}

// The position of an index decides the key: the first gives zuKleineLfdNummer, the last
// zuKleineZeile, one between them zuKleineKontextnummer. {-2, 0, 0} is wrong at every level and
// reports the first. The message cuts the path at the level of the bad index: the second index
// names '/USt2A/Ber', the third '/USt2A/Ber/Grp'.
TEST(FormalIndexBounds, LowerBoundsNameTheLevel) {
  struct Case {
    std::vector<int> indices;
    Expected want;
  } cases[] = {
      {{1, 1, 1}, {nullptr}},
      {{0, 1, 1}, {"zuKleineLfdNummer", false}},
      {{-2, 0, 0}, {"zuKleineLfdNummer", false}},
      {{1, 1, 0}, {"zuKleineZeile", false}},
      {{1, -3}, {"zuKleineZeile", false}},
      {{2, 0, 5}, {"zuKleineKontextnummer", false, "Kontext '/USt2A/Ber' wurde mit 0 spezifiziert"}},
      {{1, 1, -1, 1}, {"zuKleineKontextnummer", false, "Kontext '/USt2A/Ber/Grp' wurde mit -1"}},
  };
  for (const auto& c : cases) {
    expectResult(checkIndexLowerBounds(RtExternalIdentifier("/USt2A/Ber/Grp/F", c.indices)), c.want,
                 label(c.indices));
  }
  // A unique name has no groups to cut: the whole name stands for the group.
  expectResult(checkIndexLowerBounds(RtExternalIdentifier("E3000601", {1, 0, 1})),
               {"zuKleineKontextnummer", false, "Kontext 'E3000601'"}, "unique name");
}

// Limits pair with indices by position and are inclusive, so 99 passes and 100 does not. {2, 100,
// 2} breaks all three limits and reports the first. Unlike the lower bounds, these errors keep
// mitTrace true.
TEST(FormalIndexBounds, UpperBoundsAgainstEachLevelsLimit) {
  const std::vector<long> limits{1, 99, 1};
  struct Case {
    std::vector<int> indices;
    Expected want;
  } cases[] = {
      {{1, 99, 1}, {nullptr}},
      {{2, 1, 1}, {"zuGrosseLfdNummer"}},
      {{2, 100, 2}, {"zuGrosseLfdNummer"}},
      {{1, 100, 1}, {"zuGrosseKontextnummer", true, "'/USt2A/Ber' wurde mit 100 spezifiziert, es sind aber maximal 99"}},
      {{1, 1, 2}, {"zuGrosseZeile"}},
  };
  for (const auto& c : cases) {
    expectResult(checkIndexUpperBounds(RtExternalIdentifier("/USt2A/Ber/F", c.indices), limits), c.want,
                 label(c.indices));
  }
}

// The value -2 is handled apart from the other low values: against a limit of 3 it gives
// keinUsbAngegeben, while 0 and -5 give zuKleinerUsb. With -2 as the limit, -2 passes and 1 is
// refused.
TEST(FormalIndexBounds, LeadingIndexAgainstTheFieldsLimit) {
  struct Case {
    int maxUsb;
    int usb;
    Expected want;
  } cases[] = {
      {-2, -2, {nullptr}},
      {-2, 1, {"usbAngegebenBeiMaxUsbNull"}},
      {3, -2, {"keinUsbAngegeben"}},
      {3, 0, {"zuKleinerUsb", false}},
      {3, -5, {"zuKleinerUsb", false}},
      {3, 4, {"zuGrosserUsb"}},
      {3, 3, {nullptr}},
      {3, 1, {nullptr}},
  };
  for (const auto& c : cases) {
    expectResult(checkUsb(RtExternalIdentifier("F", {1}, c.usb), c.maxUsb), c.want,
                 std::to_string(c.maxUsb) + "/" + std::to_string(c.usb));
  }
}

// The caller passes the character set verdict in as a flag. The rows with several faults fix the
// order: "" with a false flag is still feldLeer, and " " with a false flag is reported for its
// character, not for its blank. A single blank both leads and trails, and counts as leading.
TEST(FormalValueText, EmptyCharacterSetAndBlanksInThatOrder) {
  struct Case {
    const char* value;
    bool zeichensatzOk;
    Expected want;
  } cases[] = {
      {"ok", true, {nullptr}},
      {"", false, {"feldLeer"}},
      {" ", false, {"ZeichenNichtImZeichensatz"}},
      {" ", true, {"fuehrendesBlank"}},
      {"\tb", true, {"fuehrendesBlank"}},
      {"a ", true, {"nachfolgendesBlank"}},
      {"a\t", true, {"nachfolgendesBlank"}},
      {"a b", true, {nullptr}},
  };
  for (const auto& c : cases) {
    expectResult(checkText(c.value, c.zeichensatzOk), c.want, std::string("'") + c.value + "'");
  }
  EXPECT_FALSE(checkLength(99999).has_value());
  ASSERT_TRUE(checkLength(100000).has_value());
  EXPECT_STREQ(checkLength(100000)->key, "wertZuLang");
  EXPECT_EQ(checkLength(100000)->id, 77);
}

TEST(FormalIdentityShortcut, PassesExactlyWhenEveryIdentityCheckFindsNothing) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  // Includes limits beyond the int range, which need a platform whose long has 64 bits.
  const std::vector<std::vector<long>> limitLists = {{}, {1}, {3}, {2, 5}, {1, 1, 4}, {5000000000L}, {-5000000000L},
                                                     {kMost}, {1, 2147483648L}};
  const std::vector<std::vector<int>> indexLists = {
      {},        {0},       {1},       {3},       {4},         {-1},      {1, 5},     {2, 6},    {2, 0},
      {0, 1},    {1, 1, 4}, {1, 1, 5}, {1, 2, 1}, {1, 0, 1},   {1, 1, 0}, {1, 1, 1, 1}, {kMost},  {kLeast},
      {1, kMost}};
  for (const std::vector<long>& limits : limitLists) {
    // The limits as the store layout holds them for the check.
    std::vector<std::int32_t> held;
    // Clamping must not change an answer. 5000000000 becomes the largest int, which no index
    // exceeds; -5000000000 becomes the smallest int, and the one index that does not exceed it
    // already fails the lower bound.
    for (const long limit : limits) held.push_back(static_cast<std::int32_t>(std::clamp<long>(limit, kLeast, kMost)));
    for (const std::vector<int>& indices : indexLists) {
      const RtExternalIdentifier identifier("/A/B", indices);
      // The count check comes first, so the bounds checks run just for lists that have one index
      // per limit.
      const bool slow = !checkIndexCount(identifier, limits.size()) && !checkIndexLowerBounds(identifier) &&
                        !checkIndexUpperBounds(identifier, limits);
      EXPECT_EQ(indicesPass(identifier, limits), slow) << label(indices) << " against " << limits.size();
      EXPECT_EQ(indicesPass(identifier.getIndices(), held), slow) << label(indices) << " against held limits";
    }
  }
  for (const int maxUsb : {-2, 1, 3}) {
    for (const int first : {-2, -1, 0, 1, 2, 3, 4}) {
      const RtExternalIdentifier identifier("/A", std::vector<int>{1}, first);
      EXPECT_EQ(usbPasses(first, maxUsb), !checkUsb(identifier, maxUsb)) << first << " against " << maxUsb;
    }
  }
}
