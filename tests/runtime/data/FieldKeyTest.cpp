/*
 * Checks a field's compact key, made of a node number, a first index and up to eight level
 * indices, and the hash index that numbers such keys. FieldKeyIndex gives each new key the next
 * position and keeps it while growing, so a position can be used to address data held elsewhere.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "runtime/data/FieldKey.h"

using dravelrules_51_0::FieldKey;
using dravelrules_51_0::FieldKeyIndex;

// Within one node the first index decides before the levels, and fewer levels sort first: {1} is
// less than {1, 0}.
TEST(FieldKey, EqualOnlyWithSameNodeFirstIndexAndIndices) {
  const std::vector<int> one{1};
  const std::vector<int> oneZero{1, 0};
  const std::vector<int> large{1, 100000, 2147483647};
  EXPECT_EQ(FieldKey(3, -2, one), FieldKey(3, -2, one));
  EXPECT_NE(FieldKey(3, -2, one), FieldKey(4, -2, one));
  EXPECT_NE(FieldKey(3, -2, one), FieldKey(3, 1, one));
  EXPECT_NE(FieldKey(3, -2, one), FieldKey(3, -2, oneZero));  // the level count counts
  EXPECT_EQ(FieldKey(3, -2, large).indexVector(), large);     // indices beyond any limit are kept
  EXPECT_TRUE(lessWithinNode(FieldKey(3, -2, one), FieldKey(3, -2, oneZero)));
  EXPECT_TRUE(lessWithinNode(FieldKey(3, -2, oneZero), FieldKey(3, 1, oneZero)));
}

// A refused push or assign must not leave a half-written key, so the key is compared with its old
// content after both failures and then used again.
TEST(FieldKey, MoreThanEightLevelsAreRefusedAndLeaveTheKeyAsItWas) {
  const std::vector<int> eight{1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<int> nine{1, 2, 3, 4, 5, 6, 7, 8, 9};
  FieldKey key(3, -2, eight);
  EXPECT_THROW(key.push(9), std::length_error);
  EXPECT_THROW(key.assign(nine), std::length_error);
  EXPECT_THROW(FieldKey(3, -2, nine), std::length_error);
  EXPECT_EQ(key, FieldKey(3, -2, eight));
  key.assign(std::vector<int>{4});
  key.push(5);
  EXPECT_EQ(key.indexVector(), (std::vector<int>{4, 5}));
}

TEST(FieldKeyIndex, FirstInsertKeepsItsPositionThroughGrowth) {
  FieldKeyIndex index;
  for (int i = 0; i < 500; ++i) {
    const std::vector<int> indices{1, i % 7, i};
    // The third index is i itself, so all 500 keys differ and each insert reports i as its
    // position.
    EXPECT_EQ(index.insert(FieldKey(i % 11, -2, indices)), std::make_pair(static_cast<std::uint32_t>(i), true));
  }
  for (int i = 0; i < 500; ++i) {
    const std::vector<int> indices{1, i % 7, i};
    EXPECT_EQ(index.find(FieldKey(i % 11, -2, indices)), static_cast<std::uint32_t>(i));
    EXPECT_FALSE(index.insert(FieldKey(i % 11, -2, indices)).second);
  }
  const std::vector<int> absent{1, 1, 501};
  EXPECT_EQ(index.find(FieldKey(0, -2, absent)), FieldKeyIndex::npos);
  // The key looked up after clearing is the one inserted for i = 0, so it really was present
  // before.
  index.clear();
  EXPECT_TRUE(index.empty());
  EXPECT_FALSE(index.contains(FieldKey(0, -2, std::vector<int>{1, 0, 0})));
}
