// The first tests of the rules (RefPlans::FirstTest): which rules have one,
// and that a rule whose first test fails on the data stays quiet on every
// context, also those that evaluate its whole condition.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RuleCases.h"
#include "generated/rules/RefPlans.h"
#include "generated/rules/RuleTable.h"

namespace {

using namespace olva_q71_2022::rules;

const RefPlans::FirstTest& firstTestOf(const char* name) {
  const RuleEntry* rule = findRule(name);
  EXPECT_NE(rule, nullptr) << name;
  return RefPlans::ofRuleTable().firstTest(static_cast<std::size_t>(rule - ruleTable().rules.data()));
}

}  // namespace

TEST(RuleFirstTest, OnlyALeadingPresencePredicateOverFixedInstancesIsATest) {
  struct Case {
    const char* rule;
    NodeKind kind;
    std::size_t nodes;  // 0: no first test
  };
  const Case cases[] = {
      {"USt_30610_UN", NodeKind::AllFilled, 1},          // allFilled(A) and anyFilled(S)
      {"USt_30615_UN", NodeKind::MoreThanOneFilled, 2},  // the condition itself
      {"USt_30617_UN", NodeKind::AnyFilled, 2},          // anyFilled(P) and partlyFilled(G)
      {"USt_30613_UN", NodeKind::AnyFilled, 3},          // allEmpty(N) and anyFilled(D): the second part
      {"USt_30614_UN", NodeKind::AnyFilled, 4},          // anyFilled(D) and allEmpty(H)
      {"USt_30612_UN", NodeKind::And, 0},                // an Or
      {"USt_2020_31001_FV", NodeKind::And, 0},           // a section test first
      {"USt_2020_31003_FV", NodeKind::And, 0},           // a range of occurrences
      {"USt_2020_31000_FV", NodeKind::And, 0},           // the state's occurrence
  };
  for (const Case& c : cases) {
    const RefPlans::FirstTest& test = firstTestOf(c.rule);
    EXPECT_EQ(test.nodes.size(), c.nodes) << c.rule;
    if (c.nodes != 0) {
      EXPECT_EQ(test.kind, c.kind) << c.rule;
    }
  }
}

// A failing first test makes its rule quiet whatever else the store holds:
// every other field of the rule is given, and of the test's fields none (or,
// for AllFilled, all but the first). Checked on the stand-in context (which
// knows no first tests) and on the runtime's with and without slots.
TEST(RuleFirstTest, RulesWhoseFirstTestFailsStayQuietOnEveryContext) {
  std::vector<krv_test::RuleCase> cases;
  for (std::size_t rule = 0; rule < ruleTable().rules.size(); ++rule) {
    const RefPlans::FirstTest& test = RefPlans::ofRuleTable().firstTest(rule);
    if (test.nodes.empty()) continue;
    const RuleEntry& entry = ruleTable().rules[rule];
    krv_test::RuleCase withOthers{entry.name, {}, nullptr};
    for (std::size_t r = entry.refBegin; r < entry.refBegin + entry.refCount; ++r) {
      const FieldRef& ref = ruleTable().refs[r];
      if (!ref.relative) continue;  // a section
      const bool tested = std::find(test.nodes.begin(), test.nodes.end(), ref.node) != test.nodes.end();
      if (tested && (test.kind != NodeKind::AllFilled || ref.node == test.nodes.front())) continue;
      withOthers.data.emplace_back(ref.name, "1");
    }
    cases.push_back({entry.name, {}, nullptr});
    cases.push_back(withOthers);
  }
  EXPECT_GT(cases.size(), ruleTable().rules.size());
  krv_test::expectRuleCases(cases);
}
