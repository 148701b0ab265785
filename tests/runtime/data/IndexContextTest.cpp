#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/data/FieldKey.h"
#include "runtime/data/IndexContext.h"
#include "runtime/data/RepetitionNotUniqueErrorCache.h"

using dravelrules_51_0::IndexContext;
using dravelrules_51_0::RtInternalIdentifier;

TEST(IndexContext, RegistersEveryPrefixOfAnInstance) {
  IndexContext context;
  context.registerIdentifier(RtInternalIdentifier("Kz", {3, 1, 2}));
  for (const std::vector<int>& prefix : {std::vector<int>{-2}, {-2, 3}, {-2, 3, 1}, {-2, 3, 1, 2}}) {
    EXPECT_TRUE(context.contains(prefix));
  }
  EXPECT_FALSE(context.contains({-2, 1}));
  EXPECT_FALSE(context.contains({-2, 3, 1, 2, 1}));
  EXPECT_FALSE(context.contains({}));
}

TEST(IndexContext, ExistsAcceptsAnyValueAtThePositionAfterTheLevel) {
  IndexContext context;
  context.registerIdentifier(RtInternalIdentifier("A", {1, 5, 2}));
  context.registerIdentifier(RtInternalIdentifier("B", {9, 2}));

  struct Case {
    std::vector<int> prefix;
    int level;
    bool expected;
  };
  const Case cases[] = {
      {{-2, 1, 2}, 0, true},     // index 0 any, index 1 == 2 (from B)
      {{-2, 7, 5}, 0, true},     // index 0 any, index 1 == 5 (from A)
      {{-2, 7, 3}, 0, false},    // no instance has index 1 == 3
      {{-2, 1}, 0, true},        // last position: exactly (-2, 1)
      {{-2, 7}, 0, false},       // no wildcard at the last position
      {{-2, 1, 5, 2}, 1, true},  // index 1 any
      {{-2, 1, 9, 2}, 1, true},
      {{-2, 2, 9, 2}, 1, false},
      {{-2, 1, 5}, -1, true},  // negative level: plain lookup
      {{-2, 1, 6}, -1, false},
      {{-2, 1, 5, 2}, 0, true},  // index 0 any, the rest exact
      {{-2, 9, 5, 2}, 0, true},
      {{-2, 9, 5, 3}, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(context.exists(c.prefix, c.level), c.expected) << ::testing::PrintToString(c.prefix) << " @" << c.level;
  }
}

// The first questions of a length scan the attached instances, later ones
// look them up once split: both answer alike, also for instances attached later.
TEST(IndexContext, AttachedInstancesAnswerAlikeScannedAndSplit) {
  std::vector<dravelrules_51_0::FieldKey> instances;
  const auto attach = [&](int first, std::vector<int> indices) { instances.emplace_back(5, first, indices); };
  attach(-2, {1, 2});
  attach(-2, {3});
  IndexContext context;
  context.attachInstances(&instances);
  context.registerIdentifier(RtInternalIdentifier("R", {7, 1}));
  const struct Case {
    std::vector<int> prefix;
    bool before, after;
  } cases[] = {
      {{-2}, true, true},         {{-2, 1}, true, true},  {{-2, 1, 2}, true, true}, {{-2, 3}, true, true},
      {{-2, 3, 1}, false, true},  {{-2, 7, 1}, true, true}, {{-2, 2}, false, false}, {{4, 3}, false, true},
      {{-2, 1, 3}, false, false}, {{-2, 1, 2, 1}, false, false},  // longer than every instance
  };
  for (int round = 0; round < 6; ++round) {
    for (const Case& c : cases) EXPECT_EQ(context.contains(c.prefix), c.before) << ::testing::PrintToString(c.prefix);
  }
  attach(-2, {3, 1});
  attach(4, {3});
  for (int round = 0; round < 6; ++round) {
    for (const Case& c : cases) EXPECT_EQ(context.contains(c.prefix), c.after) << ::testing::PrintToString(c.prefix);
  }
}

// A walk asks for one parent's prefixes value after value: the answers stay
// those of single lookups, also after instances, registrations and wildcards
// are added between the questions.
TEST(IndexContext, QuestionsOverOneParentAnswerAsSingleLookups) {
  std::vector<dravelrules_51_0::FieldKey> instances;
  const auto attach = [&](int first, std::vector<int> indices) { instances.emplace_back(3, first, indices); };
  for (int k : {1, 2, 4, 7, 1000, 1500}) attach(-2, {1, k, 1});
  attach(-2, {2, 3});
  attach(5, {1, 6});
  IndexContext context;
  context.attachInstances(&instances);
  context.registerIdentifier(RtInternalIdentifier("R", {1, 9}));
  const auto answers = [&](std::vector<int> present) {
    for (int round = 0; round < 3; ++round) {
      for (int v : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1000, 1023, 1024, 1500}) {
        const bool expected = std::find(present.begin(), present.end(), v) != present.end();
        EXPECT_EQ(context.contains({-2, 1, v}), expected) << v;
        EXPECT_EQ(context.exists({-2, 1, v}, -1), expected) << v;  // a walk's question, answered inline
      }
    }
  };
  answers({1, 2, 4, 7, 9, 1000, 1500});
  attach(-2, {1, 5});
  answers({1, 2, 4, 5, 7, 9, 1000, 1500});
  context.registerIdentifier(RtInternalIdentifier("R", {1, 11}));
  answers({1, 2, 4, 5, 7, 9, 11, 1000, 1500});
  EXPECT_TRUE(context.exists({-2, 8, 3}, 0));
  EXPECT_FALSE(context.exists({-2, 8, 8}, 0));
  for (int v : {3, 4, 6, 8}) EXPECT_EQ(context.contains({-2, -4, v}), v == 3 || v == 4) << v;
  answers({1, 2, 4, 5, 7, 9, 11, 1000, 1500});
  EXPECT_TRUE(context.contains({5, 1, 6}));
  EXPECT_FALSE(context.contains({5, 1, 7}));
}

TEST(RepetitionNotUniqueErrorCache, RemembersBothPathsOfAPair) {
  dravelrules_51_0::RepetitionNotUniqueErrorCache cache;
  EXPECT_FALSE(cache.isEvaluated());
  cache.addPair({1, 2}, {1, 3});
  EXPECT_TRUE(cache.contains({1, 2}));
  EXPECT_TRUE(cache.contains({1, 3}));
  EXPECT_FALSE(cache.contains({1, 4}));
  cache.setEvaluated(true);
  EXPECT_TRUE(cache.isEvaluated());
}
