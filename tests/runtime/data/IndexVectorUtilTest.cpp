/*
 * Checks the free functions that cut, compare and parse plain index vectors, and those that climb
 * to a parent identifier or match an identifier against a pattern. The vector tests work on bare
 * lists, while the later ones pass whole identifiers, where the first index is held apart from the
 * other indices. No state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <stdexcept>
#include <vector>

#include "runtime/data/IdentifierHelpers.h"
#include "runtime/data/IndexVectorUtil.h"

namespace krv = dravelrules_51_0;
using krv::RtInternalIdentifier;

TEST(SubVector, CopiesPadsAndRejectsIncompatibleBounds) {
  struct Case {
    std::vector<int> source;
    int from, to;
    std::vector<int> expected;
  };
  // The result has to - from entries, padded with zeros behind the copied ones: 1..4 of {5, 6}
  // copies the 6 and adds two zeros. A start exactly at the end of the source gives an empty
  // vector, not zeros.
  const Case cases[] = {
      {{5, 6}, 1, 4, {6, 0, 0}}, {{5, 6}, 2, 4, {}},      {{5, 6}, 0, 2, {5, 6}},
      {{5, 6}, 0, 1, {5}},       {{5, 6}, 1, 1, {}},      {{-2, 1, -6, 1}, 1, 4, {1, -6, 1}},
      {{}, 0, 3, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(krv::subVector(c.source, c.from, c.to), c.expected) << c.from << ".." << c.to;

  // Start 2 was still accepted for two elements, start 3 is not.
  try {
    krv::subVector({5, 6}, 3, 4);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Value for params i_from (3), i_to (4) and the size of input vector i_source (2) are incompatible.");
  }
  EXPECT_THROW(krv::subVector({5, 6}, 1, 0), std::invalid_argument);
  EXPECT_THROW(krv::subVector({5, 6}, -1, 1), std::invalid_argument);
}

TEST(IndexVectorHelpers, IndexOfEqualFromAndParse) {
  EXPECT_EQ(krv::indexOf({1, -4, -4}, -4), 1);
  EXPECT_EQ(krv::indexOf({1, 2}, -4), -1);
  EXPECT_TRUE(krv::indicesEqualFrom({9, 2, 3}, {8, 2, 3}, 1));
  EXPECT_FALSE(krv::indicesEqualFrom({9, 2, 3}, {8, 2, 3}, 0));
  // A start at the end leaves nothing to compare, which counts as unequal even for identical
  // vectors.
  EXPECT_FALSE(krv::indicesEqualFrom({9, 2, 3}, {9, 2, 3}, 3));
  EXPECT_FALSE(krv::indicesEqualFrom({2, 3}, {9, 2, 3}, 1));
  EXPECT_EQ(krv::parseIndexList("1,-2,30"), (std::vector<int>{1, -2, 30}));
  EXPECT_THROW(krv::parseIndexList("1,,2"), boost::bad_lexical_cast);
}

TEST(ParentIdentifier, WalksUpToTheTopLevelSection) {
  const RtInternalIdentifier field("E3002501", {1, 1, 1, 1});
  // The path comes as an argument because the field carries only its short name. Each step drops
  // one path segment and one index.
  auto bearb = krv::parentIdentifier(field, "/USt2A/Mitwirk/Bearb/E3002501");
  ASSERT_TRUE(bearb);
  EXPECT_EQ(*bearb, RtInternalIdentifier("/USt2A/Mitwirk/Bearb", {1, 1, 1}));
  auto mitwirk = krv::parentIdentifier(*bearb, bearb->getName());
  ASSERT_TRUE(mitwirk);
  EXPECT_EQ(*mitwirk, RtInternalIdentifier("/USt2A/Mitwirk", {1, 1}));
  auto section = krv::parentIdentifier(*mitwirk, mitwirk->getName());
  ASSERT_TRUE(section);
  EXPECT_EQ(*section, RtInternalIdentifier("/USt2A", {1}));
  EXPECT_FALSE(krv::parentIdentifier(*section, section->getName()));

  // the first index is kept, one index always stays
  const RtInternalIdentifier shallow("Kz", {3}, 2);
  EXPECT_EQ(*krv::parentIdentifier(shallow, "/UN/Kz"), RtInternalIdentifier("/UN", {3}, 2));
}

TEST(IdentifierParts, ParentKeyLastIndexAndPathName) {
  const RtInternalIdentifier id("Kz", {4, 5, 6}, 2);
  // The first index goes in front and the last index is dropped: 2 and {4, 5, 6} become {2, 4, 5}.
  EXPECT_EQ(krv::parentKey(id), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(krv::lastIndex(id), 6);
  EXPECT_EQ(krv::lastIndex(RtInternalIdentifier("Kz", {})), -1);
  EXPECT_FALSE(krv::isPathName(id));
  EXPECT_TRUE(krv::isPathName(RtInternalIdentifier("/UN/Kz", {1})));
}

TEST(PatternOperations, ZeroStandsForAnyValue) {
  const RtInternalIdentifier pattern("Kz", {1, 0}, 0);
  EXPECT_TRUE(krv::matches(pattern, RtInternalIdentifier("Kz", {1, 7}, 3)));
  EXPECT_FALSE(krv::matches(pattern, RtInternalIdentifier("Kz", {2, 7}, 3)));
  EXPECT_FALSE(krv::matches(pattern, RtInternalIdentifier("Kz", {1, 7, 1}, 3)));
  EXPECT_FALSE(krv::matches(pattern, RtInternalIdentifier("Kx", {1, 7}, 3)));
  // Only 0 is a wildcard; a first index of -2 must match literally.
  EXPECT_FALSE(krv::matches(RtInternalIdentifier("Kz", {1, 0}, -2), RtInternalIdentifier("Kz", {1, 7}, 3)));

  EXPECT_EQ(*krv::specialize(pattern, RtInternalIdentifier("Kz", {1, 7}, 3)), RtInternalIdentifier("Kz", {1, 7}, 3));
  // A 0 in both identifiers stays 0.
  EXPECT_EQ(*krv::specialize(pattern, RtInternalIdentifier("Kz", {0, 0}, 0)), pattern);
  EXPECT_FALSE(krv::specialize(pattern, RtInternalIdentifier("Kz", {2, 7}, 3)));
  EXPECT_FALSE(krv::specialize(pattern, RtInternalIdentifier("Kz", {1}, 3)));
}
