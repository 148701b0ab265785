/*
 * Tests the walk over a box of index combinations given by lower and upper bounds per level, and
 * the operations that shrink, measure or build such a box. The iterator turns bounds into states,
 * optionally asking an index context which combinations exist. The last test covers the step
 * before that, where open levels are resolved against a state to obtain the bounds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/data/IndexContext.h"
#include "runtime/data/IterationSpec.h"

namespace krv = dravelrules_51_0;
using krv::IndexContext;
using krv::IterationSpec;
using krv::IterationState;
using krv::LayerSpec;
using krv::RtInternalIdentifier;

namespace {

// Collects the indices of each state in walking order, so order and completeness are compared in
// one go.
std::vector<std::vector<int>> walk(const IterationSpec& spec) {
  std::vector<std::vector<int>> states;
  for (auto it = spec.iterator(); it.hasNext();) states.push_back(it.next().getIndices());
  return states;
}

}  // namespace

TEST(IterationSpecIterator, OdometerOrderInnermostFastest) {
  struct Case {
    std::vector<int> lower, upper;
    std::vector<std::vector<int>> expected;
  };
  // The last level runs fastest: from {-2, 1, 1} to {-2, 2, 3} it counts 1, 2, 3, then returns to
  // 1 while the level before it steps to 2, which makes 2 * 3 = 6 states.
  const Case cases[] = {
      {{-2, 1, 1}, {-2, 1, 1}, {{-2, 1, 1}}},
      {{-2, 1, 1}, {-2, 2, 3}, {{-2, 1, 1}, {-2, 1, 2}, {-2, 1, 3}, {-2, 2, 1}, {-2, 2, 2}, {-2, 2, 3}}},
      {{1, 1}, {2, 1}, {{1, 1}, {2, 1}}},
      {{-2, 2}, {-2, 1}, {}},             // upper below lower: no state
      {{-2, 1, 3}, {-2, 2, 2}, {}},       // an empty inner level empties the domain
      {{}, {}, {{}}},                     // no levels: exactly one state
  };
  for (const Case& c : cases) {
    const IterationSpec spec(c.lower, c.upper);
    EXPECT_EQ(walk(spec), c.expected) << ::testing::PrintToString(c.lower) << " " << ::testing::PrintToString(c.upper);
  }
}

TEST(IterationSpecIterator, NextPastTheEndAndTheDefaultState) {
  const IterationSpec one({-2, 1}, {-2, 1});
  auto it = one.iterator();
  // Calling next without asking hasNext first is allowed.
  EXPECT_EQ(it.next().getIndices(), (std::vector<int>{-2, 1}));
  EXPECT_FALSE(it.hasNext());
  try {
    it.next();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NoSuchElement");
  }

  // The range 2..1 leaves no state, so the fallback is built from the lower bounds: 2 is kept, the
  // marker -6 is replaced by 1, and the text is empty.
  const IterationSpec empty({-2, 2, -6}, {-2, 1, -6});
  const IterationState fallback = empty.firstStateOrDefault();
  EXPECT_EQ(fallback.getIndices(), (std::vector<int>{-2, 2, 1}));
  EXPECT_EQ(fallback.getText(), "");
  EXPECT_EQ(IterationSpec({-2, 1}, {-2, 3}).firstStateOrDefault().getIndices(), (std::vector<int>{-2, 1}));
}

TEST(IterationSpecIterator, MarkerLevelRunsThroughItsText) {
  // A marker level counts as a single step when a text is set. The index stays -6 in each state
  // and the text travels beside it.
  IterationSpec spec({-2, -6, 1}, {-2, -6, 2});
  spec.setText("K7");
  std::vector<std::pair<std::vector<int>, std::string>> states;
  for (auto it = spec.iterator(); it.hasNext();) {
    const IterationState state = it.next();
    states.emplace_back(state.getIndices(), state.getText());
  }
  const std::vector<std::pair<std::vector<int>, std::string>> expected = {{{-2, -6, 1}, "K7"}, {{-2, -6, 2}, "K7"}};
  EXPECT_EQ(states, expected);
  // no names at all: no state
  EXPECT_TRUE(walk(IterationSpec({-2, -6}, {-2, -6})).empty());
}

TEST(IterationSpecIterator, ExistenceTestSkipsMissingCombinationsAfterTheFirst) {
  IndexContext context;
  for (const std::vector<int>& indices : {std::vector<int>{1, 1}, {1, 3}, {4, 2}}) {
    context.registerIdentifier(RtInternalIdentifier("Kz", indices));
  }
  // fresh levels start at their lower bound unchecked; later values must exist
  const IterationSpec spec({-2, 1, 1}, {-2, 5, 3}, &context, -1);
  // From {-2, 1, 1} the walk skips the missing 1, 2 and takes 1, 3. Level 1 then passes over 2 and
  // 3, which have no instance, and reaches 4. {-2, 4, 1} appears although it was never registered,
  // being the fresh start of the inner level; 4, 3 and 5 are dropped.
  const std::vector<std::vector<int>> expected = {{-2, 1, 1}, {-2, 1, 3}, {-2, 4, 1}, {-2, 4, 2}};
  EXPECT_EQ(walk(spec), expected);
}

TEST(IterationSpec, DomainSizeAndLargeDomains) {
  // The product over no levels is 1, matching the single empty state such a spec yields.
  EXPECT_EQ(IterationSpec({}, {}).domainSize(), 1);
  EXPECT_EQ(IterationSpec({-2, 1, 1}, {-2, 2, 3}).domainSize(), 6);
  EXPECT_EQ(IterationSpec({-2, 2}, {-2, 1}).domainSize(), 0);

  IndexContext context;
  // 10 * 10 = 100 combinations are not yet large and the context stays unset, while 11 * 10 = 110
  // are large and receive it.
  IterationSpec small({-2, 1, 1}, {-2, 10, 10});
  small.attachIndexContextIfLarge(&context);
  EXPECT_FALSE(small.isLarge());
  EXPECT_EQ(small.getIndexContext(), nullptr);
  IterationSpec large({-2, 1, 1}, {-2, 11, 10});
  large.attachIndexContextIfLarge(&context);
  EXPECT_TRUE(large.isLarge());
  EXPECT_EQ(large.getIndexContext(), &context);
  // an empty level does not count towards the product
  EXPECT_TRUE(IterationSpec({-2, 1, 5, 1}, {-2, 11, 4, 10}).isLarge());
}

TEST(IterationSpec, RestrictToAndRestrictUpper) {
  IterationSpec spec({-2, 1, 1}, {-2, 5, 5});
  // The values start at level 1, not at the first index. A 0 leaves its level as it is, so only
  // level 2 is fixed to 3.
  EXPECT_TRUE(spec.restrictTo({0, 3}));
  EXPECT_EQ(spec.getLower(), (std::vector<int>{-2, 1, 3}));
  EXPECT_EQ(spec.getUpper(), (std::vector<int>{-2, 5, 3}));

  IterationSpec outside({-2, 1, 1}, {-2, 5, 5});
  // 2 fits into 1..5 and is applied before 9 fails, so a result of false does not mean the spec is
  // unchanged.
  EXPECT_FALSE(outside.restrictTo({2, 9}));
  EXPECT_EQ(outside.getLower(), (std::vector<int>{-2, 2, 1}));  // the level before stays narrowed
  EXPECT_FALSE(IterationSpec({-2, 1}, {-2, 5}).restrictTo({1, 1}));  // no level 2

  struct Case {
    int lower, upper, n;
    bool narrowed;
    int upperAfter;
  };
  // The new upper bound never drops below the lower one: 3..9 limited to 1 becomes 3..3. A limit
  // above the present bound, or a level that already has one value, changes nothing and returns
  // false.
  const Case cases[] = {{1, 99, 4, true, 4}, {1, 99, 120, false, 99}, {2, 2, 1, false, 2}, {3, 9, 1, true, 3}};
  for (const Case& c : cases) {
    IterationSpec level({-2, c.lower}, {-2, c.upper});
    EXPECT_EQ(level.restrictUpper(1, c.n), c.narrowed) << c.lower << ".." << c.upper << " to " << c.n;
    EXPECT_EQ(level.getUpper()[1], c.upperAfter);
  }
}

TEST(LayerSpecs, ResolveSplitAndBuild) {
  // The pair -1, -1 is replaced by the state's value at the same position, here 7. A fixed range
  // such as 1..4 ignores the state.
  EXPECT_EQ(krv::resolveLayerSpec({{-1, -1}, {1, 4}}, {7, 2}), (LayerSpec{{7, 7}, {1, 4}}));
  // A state shorter than the spec is enough as long as it covers the open levels.
  EXPECT_EQ(krv::resolveLayerSpec({{-1, -1}, {1, 4}}, {7}), (LayerSpec{{7, 7}, {1, 4}}));
  try {
    krv::resolveLayerSpec({{-1, -1}, {-1, -1}}, {7});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "given iteration state is insufficient to resolve all iterations in given layer spec");
  }

  EXPECT_EQ(krv::startEndIndicesToLayerSpecs({1, 2}, {3, 4}), (LayerSpec{{1, 3}, {2, 4}}));
  try {
    krv::startEndIndicesToLayerSpecs({1}, {3, 4});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Internal error: the method startEndIndicesToLayerSpecs() must not be called with indices with "
                 "different sizes!");
  }

  // The spec keeps the address of this state, as the check on getParentState shows, so the state
  // has to outlive it.
  const IterationState state({-2, 3}, "key");
  const IterationSpec made = krv::iterationSpecFor(krv::parseFieldReference("Kz@-2@e@1-4"), state);
  EXPECT_EQ(made.getLower(), (std::vector<int>{-2, 3, 1}));
  EXPECT_EQ(made.getUpper(), (std::vector<int>{-2, 3, 4}));
  EXPECT_EQ(made.getText(), "key");
  EXPECT_EQ(made.getParentState(), &state);

  const IterationSpec fromIdentifier = krv::iterationSpecFor(RtInternalIdentifier("Kz", {2, 5}, -2), state);
  EXPECT_EQ(fromIdentifier.getLower(), (std::vector<int>{-2, 2, 5}));
  EXPECT_EQ(fromIdentifier.getUpper(), (std::vector<int>{-2, 2, 5}));
}
