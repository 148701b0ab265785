/*
 * Checks the translation between the first indices a host supplies and the consecutive numbers
 * used internally, in both directions. Plain numbering hands out 1, 2, 3 in order of appearance;
 * group numbering also records the number stated in a configured field and notes a conflict when
 * it repeats. One test follows an index through the store and back.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <vector>

#include "runtime/data/RepetitionIndexMapping.h"
#include "tests/runtime/data/StoreFixture.h"

namespace krv = dravelrules_51_0;
using krv::RepetitionIndexMapping;
using krv::RtInternalIdentifier;

namespace {

// The test data kind whose section /Erkl may repeat five times, optionally
// numbered by the value of its field Name.
struct RepeatedTables : krv_test::TestTabellen {
  explicit RepeatedTables(const char* groupNumberField = "") {
    containerAt("/Erkl").maxUsb = 5;
    containerAt("/Erkl").usbIndexFeld = groupNumberField;
  }
};

// Only the first index varies, as it is the part being mapped.
RtInternalIdentifier betrag(int firstIndex) { return RtInternalIdentifier("Betrag", {1, 1, 1}, firstIndex); }

}  // namespace

TEST(RepetitionIndexMapping, PlainNumberingInOrderOfAppearanceAndBack) {
  RepeatedTables tables;
  krv_test::StoreFixture run(tables);
  RepetitionIndexMapping mapping(run.meta);
  ASSERT_FALSE(mapping.isGroupNumbering());

  // 7 gets 1 and 3 gets 2; the second 7 finds its old number again, so 9 gets 3 and not 4.
  const int host[] = {7, 3, 7, 9};
  const int numbers[] = {1, 2, 1, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mapping.toInternalIndex(betrag(host[i])), numbers[i]) << host[i];
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mapping.toExternalIndex(betrag(numbers[i])), host[i]) << numbers[i];

  // 0 and -2 pass through both ways and use up no number.
  for (const int unchanged : {0, -2}) {
    EXPECT_EQ(mapping.toInternalIndex(betrag(unchanged)), unchanged);
    EXPECT_EQ(mapping.toExternalIndex(betrag(unchanged)), unchanged);
  }
  EXPECT_EQ(mapping.toExternalIndex(betrag(17)), 1);  // never handed out
  // The text form gives the host's index for an internal number: 2 belongs to 3. An unknown number
  // gives 0 here, whereas toExternalIndex answers 1.
  EXPECT_EQ(mapping.usbText(2), "3");
  EXPECT_EQ(mapping.usbText(17), "0");
  EXPECT_FALSE(mapping.hasConflict());

  // a field without repetition limit keeps its first index on the way in
  krv_test::StoreFixture plain;
  RepetitionIndexMapping unlimited(plain.meta);
  EXPECT_EQ(unlimited.toInternalIndex(betrag(7)), 7);
}

TEST(RepetitionIndexMapping, RegisteredIndicesAreNumberedBeforeTheyAreStored) {
  RepeatedTables tables;
  krv_test::StoreFixture run(tables);
  krv::DataStore& store = run.store;
  RepetitionIndexMapping& mapping = store.getRepetitionIndexMapping();
  // Registering fixes the numbers: 40 becomes 1 and 20 becomes 2, whichever is asked for first
  // later on.
  mapping.registerIndex(betrag(40), "1");
  mapping.registerIndex(betrag(20), "1");
  EXPECT_EQ(mapping.toInternalIndex(betrag(20)), 2);

  RtInternalIdentifier stored = betrag(40);
  // The caller translates the index before storing. Stored under 40, the largest first index would
  // be 40 instead of 1.
  stored.setFirstIndex(mapping.toInternalIndex(stored));
  store.storeValue(stored, "1", "1");
  EXPECT_EQ(store.getFirstIndexCount(), 1);  // the largest first index stored
  EXPECT_EQ(store.getLevelMaximum(0), 1);
  EXPECT_EQ(store.toExternalIdentifier(stored).getFirstIndex(), 40);
}

TEST(RepetitionIndexMapping, GroupNumberingFollowsTheStatedNumbers) {
  RepeatedTables tables("/Erkl/Allg/Name");
  krv_test::StoreFixture run(tables);
  RepetitionIndexMapping mapping(run.meta);
  ASSERT_TRUE(mapping.isGroupNumbering());
  EXPECT_TRUE(mapping.isUsbIndexField("Name"));
  EXPECT_FALSE(mapping.isUsbIndexField("Ort"));

  const RtInternalIdentifier first("Name", {1, 1, 1}, 5);
  const RtInternalIdentifier second("Name", {1, 1, 1}, 6);
  mapping.registerIndex(first, "4");
  mapping.registerIndex(RtInternalIdentifier("Ort", {1, 1, 1}, 8), "x");  // other fields: nothing
  EXPECT_FALSE(mapping.hasConflict());
  EXPECT_EQ(mapping.toInternalIndex(first), 1);
  EXPECT_EQ(mapping.toExternalIndex(RtInternalIdentifier("Name", {1, 1, 1}, 1)), 5);
  // With group numbering the text is the stated number 4, not the host's index 5.
  EXPECT_EQ(mapping.usbText(1), "4");

  // the same stated number again in the same section occurrence
  mapping.registerIndex(second, "4");
  EXPECT_TRUE(mapping.hasConflict());
  // The conflicting index 6 still gets its own internal number, so its values do not mix with
  // those of 5.
  EXPECT_EQ(mapping.toInternalIndex(second), 2);  // a fresh number
  EXPECT_EQ(mapping.getHostToNumbers().size(), 1u);

  EXPECT_THROW(mapping.registerIndex(first, "vier"), boost::bad_lexical_cast);
}
