// The rule steps (RuleStep): what each says of its rule agrees with the
// entry, the condition tree and the plans, and the engine's loop over a
// step's presence predicates with the written-out rest acts as the
// interpreted condition.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FakeRuleContext.h"
#include "generated/rules/RefPlans.h"
#include "generated/rules/RuleEngine.h"
#include "generated/rules/RuleTable.h"

namespace {

using namespace olva_q71_2022::rules;
using krv_test::FakeRuleContext;

bool isPresence(NodeKind kind) { return kind >= NodeKind::AllFilled && kind <= NodeKind::MoreThanOneFilled; }

// The nodes of the step's first test, from its masks: each once, in order.
std::vector<std::int32_t> testNodes(const RuleStep& step) {
  const auto masks = ruleTable().stepTestMasks.subspan(step.testBegin, step.testCount);
  std::vector<std::int32_t> nodes;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    EXPECT_LT(step.testWord + i, ruleTable().stepTestWords);
    for (int bit = 0; bit < 64; ++bit) {
      if ((masks[i] >> bit & 1u) != 0) nodes.push_back(static_cast<std::int32_t>(64 * (step.testWord + i)) + bit);
    }
  }
  return nodes;
}

std::vector<std::int32_t> distinctInOrder(std::vector<std::int32_t> nodes) {
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

// The slots of the step's presence predicates, predicate after predicate.
std::vector<std::int16_t> slotsOf(const RuleStep& step) {
  std::size_t count = 0;
  for (unsigned i = 0; i < step.presenceCount; ++i) count += step.slotCount(i);
  const auto slots = ruleTable().stepSlots.subspan(step.slotBegin, count);
  return {slots.begin(), slots.end()};
}

// The word and mask of each presence predicate of the step (presenceByMask).
std::vector<std::pair<unsigned, std::uint64_t>> masksOf(const RuleStep& step) {
  std::vector<std::pair<unsigned, std::uint64_t>> masks;
  for (unsigned i = 0; i < step.presenceCount; ++i) {
    const std::uint64_t mask = ruleTable().stepSlotMasks[step.maskBegin + i];
    masks.emplace_back(mask != 0 ? step.maskWord(i) : 0u, mask);
  }
  return masks;
}

// What the masks of a predicate over those slots are: its slots' bits when
// they lie in one word and, for MoreThanOneFilled, are distinct.
std::pair<unsigned, std::uint64_t> expectedMask(NodeKind kind, const std::vector<std::int16_t>& slots) {
  if (slots.empty()) return {0u, 0u};
  std::uint64_t mask = 0;
  for (const std::int16_t slot : slots) {
    if (slot / 64 != slots.front() / 64) return {0u, 0u};
    mask |= std::uint64_t{1} << slot % 64;
  }
  if (kind == NodeKind::MoreThanOneFilled && static_cast<std::size_t>(__builtin_popcountll(mask)) != slots.size()) {
    return {0u, 0u};
  }
  return {static_cast<unsigned>(slots.front() / 64), mask};
}

void expectSameStep(const RuleStep& a, const RuleStep& b, const std::string& label) {
  EXPECT_EQ(a.rule, b.rule) << label;
  EXPECT_STREQ(a.path, b.path) << label;
  EXPECT_EQ(a.kind, b.kind) << label;
  EXPECT_EQ(a.flags, b.flags) << label;
  EXPECT_EQ(a.findingLevels, b.findingLevels) << label;
  EXPECT_EQ(a.presenceCount, b.presenceCount) << label;
  EXPECT_EQ(a.presenceKinds, b.presenceKinds) << label;
  EXPECT_EQ(a.presenceNode, b.presenceNode) << label;
  EXPECT_EQ(a.rest, b.rest) << label;
  EXPECT_EQ(a.testWord, b.testWord) << label;
  EXPECT_EQ(testNodes(a), testNodes(b)) << label;
  EXPECT_EQ(a.slotCounts, b.slotCounts) << label;
  EXPECT_EQ(slotsOf(a), slotsOf(b)) << label;
  EXPECT_EQ(masksOf(a), masksOf(b)) << label;
}

}  // namespace

TEST(RuleSteps, EveryStepSaysWhatItsEntryAndTheFormsPlansSay) {
  const RuleTable& table = ruleTable();
  ASSERT_EQ(table.steps.size(), table.rules.size());
  for (std::size_t rule = 0; rule < table.rules.size(); ++rule) {
    const RuleEntry& entry = table.rules[rule];
    const RuleStep& step = table.steps[rule];
    EXPECT_EQ(step.rule, rule) << entry.name;
    EXPECT_STREQ(step.path, entry.path) << entry.name;
    EXPECT_EQ(step.kind, entry.kind) << entry.name;
    EXPECT_EQ(step.findingLevels, entry.findingLevels) << entry.name;
    EXPECT_LE(step.findingLevels, kMaxStepLevels) << entry.name;
    EXPECT_EQ((step.flags & kStepOwnIteration) != 0, entry.ownIteration) << entry.name;
    const RefPlans::FirstTest& test = RefPlans::ofRuleTable().firstTest(rule);
    EXPECT_EQ(testNodes(step), distinctInOrder({test.nodes.begin(), test.nodes.end()})) << entry.name;
    // A test's words start and end with a node of it.
    if (step.testCount != 0) {
      EXPECT_NE(table.stepTestMasks[step.testBegin], 0u) << entry.name;
      EXPECT_NE(table.stepTestMasks[step.testBegin + step.testCount - 1u], 0u) << entry.name;
    }
    EXPECT_EQ((step.flags & kStepTestAll) != 0, !test.nodes.empty() && test.kind == NodeKind::AllFilled) << entry.name;
    // A predicate's slots are those its node has when every reference has one.
    const std::vector<std::int16_t> slots = slotsOf(step);
    std::size_t at = 0;
    const auto masks = masksOf(step);
    for (unsigned i = 0; i < step.presenceCount; ++i) {
      const RefPlans::NodeSlots& planned = RefPlans::ofRuleTable().nodeSlots(step.presenceNode + i);
      const std::size_t count = step.slotCount(i);
      EXPECT_EQ(masks[i], expectedMask(step.presenceKind(i), std::vector<std::int16_t>(
                                                                 slots.begin() + static_cast<long>(at),
                                                                 slots.begin() + static_cast<long>(at + count))))
          << entry.name << " #" << i;
      if (planned.all && planned.slots.size() <= 15) {
        EXPECT_EQ(std::vector<std::int16_t>(slots.begin() + static_cast<long>(at), slots.begin() + static_cast<long>(at + count)),
                  std::vector<std::int16_t>(planned.slots.begin(), planned.slots.end()))
            << entry.name << " #" << i;
      } else {
        EXPECT_EQ(count, 0u) << entry.name << " #" << i;
      }
      at += count;
    }
  }
  for (const RunList& list : table.runLists) {
    const std::string label = std::to_string(list.regelart) + " " + (list.section != nullptr ? list.section : "Global");
    ASSERT_EQ(list.steps.size(), list.rules.size()) << label;
    for (std::size_t i = 0; i < list.rules.size(); ++i) {
      expectSameStep(list.steps[i], table.steps[list.rules[i]], label + " #" + std::to_string(i));
    }
  }
}

// The slots the written-out conditions and the steps' comparisons read by are
// those the form's plans give their nodes' references.
TEST(RuleSteps, SlotsOfConditionsAndComparisonsAreThePlansOnes) {
  const RefPlans& plans = RefPlans::ofRuleTable();
  const RuleTable& table = ruleTable();
  const auto planned = [&](std::size_t node) {
    const RefPlans::NodeSlots& slots = plans.nodeSlots(node);
    return slots.all ? std::vector<std::int16_t>(slots.slots.begin(), slots.slots.end()) : std::vector<std::int16_t>{};
  };
  ASSERT_FALSE(std::empty(compiled::kRestSlotsOfNodes));
  for (const compiled::RestSlotsOf& of : compiled::kRestSlotsOfNodes) {
    ASSERT_LE(of.begin + of.count, std::size(compiled::kRestSlots)) << of.node;
    const std::int16_t* begin = std::data(compiled::kRestSlots) + of.begin;
    EXPECT_EQ(std::vector<std::int16_t>(begin, begin + of.count), planned(of.node)) << of.node;
  }
  std::size_t bySlots = 0;
  for (const RuleStep& step : table.steps) {
    if ((step.flags & kStepRestCompare) == 0) continue;
    const RuleEntry& entry = table.rules[step.rule];
    // The left operand's slot, then the right one's, or for a sum their count and theirs.
    std::vector<std::int16_t> operands = planned(step.rest);
    const std::vector<std::int16_t> right = planned(step.rest + 1u);
    if (operands.empty() || right.empty()) {
      operands.clear();
    } else if ((step.flags & kStepCompareSum) != 0) {
      operands.push_back(static_cast<std::int16_t>(right.size()));
    }
    operands.insert(operands.end(), right.begin(), operands.empty() ? right.begin() : right.end());
    ASSERT_EQ((step.flags & kStepCompareSlots) != 0, !operands.empty()) << entry.name;
    if (operands.empty()) continue;
    ++bySlots;
    const std::size_t after = step.slotBegin + slotsOf(step).size();
    ASSERT_LE(after + operands.size(), table.stepSlots.size()) << entry.name;
    EXPECT_EQ(std::vector<std::int16_t>(table.stepSlots.begin() + static_cast<long>(after),
                                        table.stepSlots.begin() + static_cast<long>(after + operands.size())),
              operands)
        << entry.name;
  }
  EXPECT_GT(bySlots, 0u);
}

// A step's presence predicates are the leading ones of the condition: the root
// itself, or the first children of a root And, at most four; the rest of the
// condition, if any, is written out, or is the one comparison of a field's
// number with another's or with a sum that the engine evaluates.
TEST(RuleSteps, PresencePredicatesAreTheConditionsLeadingOnes) {
  enum Rest { kNone, kWritten, kWithNumber, kWithSum };
  struct Case {
    const char* rule;
    unsigned presence;
    bool predicateRoot;
    Rest rest;
  };
  const Case cases[] = {
      {"USt_30615_UN", 1, true, kNone},                                     // moreThanOneFilled(...)
      {"USt_30610_UN", 2, false, kNone},                                    // allFilled(A) and anyFilled(S)
      {"USt_30933", 3, false, kNone},                                       // three predicates
      {"USt_2020_31002_FV", 2, false, kWithSum},                            // two predicates, a number and a sum
      {"USt_30240", 2, false, kWithNumber},                                 // two predicates, two numbers
      {"USt_30656", 2, false, kWritten},                                    // a number and a product
      {"USt_2024_30815", 1, false, kWritten},                               // a number and a literal
      {"USt_2021_30940", 1, false, kWritten},                               // a comparison between predicates
      {"USt_2020_31001_FV", 0, false, kWritten},                            // a section test first
      {"USt_30612_UN", 0, false, kWritten},                                 // an Or
      {"Rueckuebermittlung_Bescheid_nicht_gewuenscht", 1, false, kWritten},  // a text comparison second
  };
  for (const Case& c : cases) {
    const RuleEntry* entry = findRule(c.rule);
    ASSERT_NE(entry, nullptr) << c.rule;
    const RuleStep& step = ruleTable().steps[static_cast<std::size_t>(entry - ruleTable().rules.data())];
    EXPECT_EQ(step.presenceCount, c.presence) << c.rule;
    EXPECT_EQ((step.flags & kStepPredicateRoot) != 0, c.predicateRoot) << c.rule;
    const bool compare = (step.flags & kStepRestCompare) != 0;
    const Rest rest = step.rest == kNoRest                      ? kNone
                      : !compare                                ? kWritten
                      : (step.flags & kStepCompareSum) != 0     ? kWithSum
                                                                : kWithNumber;
    EXPECT_EQ(rest, c.rest) << c.rule;
  }
  std::size_t rests = 0;
  for (const RuleStep& step : ruleTable().steps) {
    const RuleEntry& entry = ruleTable().rules[step.rule];
    const Node& root = ruleTable().nodes[entry.condition];
    const bool predicateRoot = isPresence(root.kind);
    ASSERT_EQ((step.flags & kStepPredicateRoot) != 0, predicateRoot) << entry.name;
    const std::size_t first = predicateRoot ? entry.condition : root.firstChild;
    const std::size_t children = predicateRoot ? 1 : root.kind == NodeKind::And ? root.childCount : 0;
    ASSERT_LE(step.presenceCount, 4u) << entry.name;
    ASSERT_LE(step.presenceCount, children) << entry.name;
    if (step.presenceCount > 0) {
      EXPECT_EQ(step.presenceNode, first) << entry.name;
    }
    for (unsigned i = 0; i < step.presenceCount; ++i) {
      EXPECT_EQ(step.presenceKind(i), ruleTable().nodes[first + i].kind) << entry.name << " #" << i;
    }
    const bool more = step.presenceCount < children || root.kind != NodeKind::And;
    if (step.presenceCount < 4 && step.presenceCount < children) {
      EXPECT_FALSE(isPresence(ruleTable().nodes[first + step.presenceCount].kind)) << entry.name;
    }
    EXPECT_EQ(step.rest != kNoRest, more && !predicateRoot) << entry.name;
    if ((step.flags & kStepRestCompare) != 0) {
      // The comparison is the last child of the And, right after the predicates.
      ASSERT_EQ(step.presenceCount + 1u, children) << entry.name;
      const Node& comparison = ruleTable().nodes[first + step.presenceCount];
      ASSERT_EQ(comparison.kind, NodeKind::CompareNumbers) << entry.name;
      EXPECT_EQ(step.compareCode, comparison.code) << entry.name;
      EXPECT_EQ(step.rest, comparison.firstChild) << entry.name;
      EXPECT_EQ(ruleTable().nodes[step.rest].kind, NodeKind::GetNumber) << entry.name;
      EXPECT_EQ(ruleTable().nodes[step.rest + 1].kind,
                (step.flags & kStepCompareSum) != 0 ? NodeKind::Summe : NodeKind::GetNumber)
          << entry.name;
    } else if (step.rest != kNoRest) {
      EXPECT_EQ(step.rest, rests++) << entry.name;  // in table order
    }
  }
}

// The steps' evaluation against the interpreted table over a table of data
// for rules of each condition shape: the same calls in the same order and the
// same findings, also where a predicate yields LOGIC_TRUE_EMPTY (a field
// formally faulty, an occurrence beyond the first).
TEST(RuleSteps, TheStepsLoopActsAsTheInterpretedConditions) {
  const RuleEngine<FakeRuleContext> compiled;
  const RuleEngine<FakeRuleContext> interpreted(ruleTable(), RuleEngine<FakeRuleContext>::Conditions::Interpreted);
  ASSERT_TRUE(compiled.compiled());
  const char* const rules[] = {"USt_30615_UN",      "USt_30610_UN",   "USt_30933",         "USt_2020_31002_FV",
                               "USt_30240",         "USt_30656",      "USt_2021_30940",    "USt_30612_UN",
                               "USt_2020_31001_FV", "USt_30081",      "Rueckuebermittlung_Bescheid_nicht_gewuenscht"};
  // What each reference of the rule gets, by its position among the rule's references.
  struct Fill {
    const char* label;
    const char* (*value)(std::size_t position);
    bool faultyFirst;
    bool secondOccurrence;
  };
  const Fill fills[] = {
      {"nothing", [](std::size_t) -> const char* { return nullptr; }, false, false},
      {"all 1", [](std::size_t) -> const char* { return "1"; }, false, false},
      {"all 0", [](std::size_t) -> const char* { return "0"; }, false, false},
      {"first only", [](std::size_t p) -> const char* { return p == 0 ? "100" : nullptr; }, false, false},
      {"all but first", [](std::size_t p) -> const char* { return p == 0 ? nullptr : "7"; }, false, false},
      {"every other", [](std::size_t p) -> const char* { return p % 2 == 0 ? "19.00" : nullptr; }, false, false},
      {"first faulty", [](std::size_t) -> const char* { return "2022"; }, true, false},
      {"second occurrences", [](std::size_t) -> const char* { return "5"; }, false, true},
  };
  for (const char* name : rules) {
    const RuleEntry* entry = findRule(name);
    ASSERT_NE(entry, nullptr) << name;
    const auto rule = static_cast<std::size_t>(entry - ruleTable().rules.data());
    for (const Fill& fill : fills) {
      FakeRuleContext a;
      for (const char* section : {"USt2A", "UN", "FV", "Vorsatz"}) a.sections.insert(section);
      for (std::size_t r = 0; r < entry->refCount; ++r) {
        const std::string field = ruleTable().refs[entry->refBegin + r].name;
        const char* value = fill.value(r);
        if (value == nullptr) continue;
        a.values[fill.secondOccurrence ? field + "#2" : field] = value;
        if (fill.faultyFirst && r == 0) a.faulty.insert(field);
      }
      FakeRuleContext b = a;
      const int indices[] = {1};
      compiled.runRule(a, rule, indices);
      interpreted.runRule(b, rule, indices);
      EXPECT_EQ(a.calls, b.calls) << name << ", " << fill.label;
      ASSERT_EQ(a.findings.size(), b.findings.size()) << name << ", " << fill.label;
      for (std::size_t i = 0; i < a.findings.size(); ++i) {
        EXPECT_EQ(a.findings[i].field, b.findings[i].field) << name << ", " << fill.label;
        EXPECT_EQ(a.findings[i].state, b.findings[i].state) << name << ", " << fill.label;
      }
    }
  }
}
