// Structure of the generated rule table: every index points where it should,
// every rule sits in exactly the lists it belongs to.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "generated/rules/RuleTable.h"

namespace {

using namespace olva_q71_2022::rules;

// Checks how the rule table's flat arrays point into one another, without running a rule. Rules,
// condition nodes, references and index levels are linked by a start and a count, so the tests
// bound each range before they read through it. Conditions are followed from a rule's root node
// down through checkNode, which holds every node to the references of the rule it was reached
// from. The run lists are checked in both directions, from list to rule and from rule to list.
const RuleTable& table() { return ruleTable(); }

TEST(RuleTableStructure, RuleNamesAreUniqueAndFindable) {
  std::set<std::string_view> names;
  for (const RuleEntry& rule : table().rules) {
    EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
    // Compares addresses, not contents: the lookup has to return the entry inside the table
    // itself. Code that turns the result into a rule index by subtracting the start of the array
    // depends on this.
    EXPECT_EQ(findRule(rule.name), &rule);
  }
  EXPECT_EQ(findRule("USt_99999"), nullptr);
}

TEST(RuleTableStructure, EntriesAreComplete) {
  for (const RuleEntry& rule : table().rules) {
    const std::string_view name = rule.name;
    const std::string_view path = rule.path;
    SCOPED_TRACE(rule.name);
    EXPECT_FALSE(std::string_view(rule.message).empty());
    EXPECT_FALSE(std::string_view(rule.number).empty());
    EXPECT_EQ(std::string_view(rule.timingKey), "mvk_" + std::string(name));
    // Has to stop the test here, because the unsigned subtraction in the next check would wrap for
    // a path no longer than the name.
    ASSERT_GT(path.size(), name.size());
    EXPECT_EQ(path.substr(path.size() - name.size() - 1), "/" + std::string(name));
    EXPECT_LT(rule.condition, table().nodes.size());
    EXPECT_LE(rule.refBegin + rule.refCount, table().refs.size());
    bool findingFieldReferenced = false;
    // A rule without references fails as well, since the loop then never sets the flag.
    for (std::size_t i = rule.refBegin; i < rule.refBegin + rule.refCount; ++i) {
      findingFieldReferenced |= std::string_view(table().refs[i].name) == rule.findingField;
    }
    EXPECT_TRUE(findingFieldReferenced) << rule.findingField;
  }
}

// Walks a condition and checks arity, ranges and that a node only uses the
// references of its own rule.
void checkNode(const RuleEntry& rule, std::uint16_t index, int depth) {
  // The root has depth 0, so 32 levels pass. The limit also ends the descent if child links ever
  // form a cycle.
  ASSERT_LT(depth, 32) << "condition too deep";
  ASSERT_LT(index, table().nodes.size());
  const Node& node = table().nodes[index];
  ASSERT_LE(node.firstChild + node.childCount, table().nodes.size());
  ASSERT_LE(node.refListBegin + node.refListCount, table().refLists.size());
  for (std::size_t i = node.refListBegin; i < node.refListBegin + node.refListCount; ++i) {
    const auto ref = table().refLists[i];
    // The entries of refLists are positions in refs and must lie in the rule's half-open range:
    // refBegin 10 with refCount 3 allows 10, 11 and 12.
    EXPECT_GE(ref, rule.refBegin);
    EXPECT_LT(ref, rule.refBegin + rule.refCount);
  }
  switch (node.kind) {
    case NodeKind::And:
    case NodeKind::Or:
      EXPECT_GE(node.childCount, 2);
      break;
    case NodeKind::Not:
    case NodeKind::GetYear:
    case NodeKind::GetSubstring:
    case NodeKind::GetNumberFromSubstring:
    case NodeKind::GetDateRangeStart:
    case NodeKind::GetDateRangeEnd:
      EXPECT_EQ(node.childCount, 1);
      break;
    case NodeKind::CompareNumbers:
    case NodeKind::CompareString:
    case NodeKind::CompareDates:
    case NodeKind::Multiply:
    case NodeKind::Subtract:
    case NodeKind::ParseDate:
      EXPECT_EQ(node.childCount, 2);
      break;
    case NodeKind::GetNumber:
    case NodeKind::GetString:
    case NodeKind::ResolveIdentifier:
    case NodeKind::ExistsSectionInState:
    case NodeKind::SectionAbsent:
      EXPECT_EQ(node.refListCount, 1);
      EXPECT_EQ(node.childCount, 0);
      break;
    case NodeKind::NumberLiteral:
    case NodeKind::TextLiteral:
      EXPECT_NE(node.text, nullptr);
      break;
    // A kind not named above counts as a leaf, so a new kind with children needs its own case or
    // it fails here.
    default:
      EXPECT_EQ(node.childCount, 0);
  }
  // The children of a node lie next to each other from firstChild on, which is why a start and a
  // count are enough.
  for (std::uint16_t c = 0; c < node.childCount; ++c) checkNode(rule, node.firstChild + c, depth + 1);
}

TEST(RuleTableStructure, ConditionTreesAreWellFormed) {
  for (const RuleEntry& rule : table().rules) {
    SCOPED_TRACE(rule.name);
    checkNode(rule, rule.condition, 0);
  }
}

TEST(RuleTableStructure, ReferencesHoldValidIndexLists) {
  for (const FieldRef& ref : table().refs) {
    SCOPED_TRACE(ref.name);
    EXPECT_EQ(ref.relative, ref.name[0] != '/');
    EXPECT_EQ(ref.firstIndex, -2);
    ASSERT_LE(ref.levelBegin + ref.levelCount, table().levels.size());
    for (std::size_t i = ref.levelBegin; i < ref.levelBegin + ref.levelCount; ++i) {
      const IndexRange& level = table().levels[i];
      // Zero is no valid start: 1 to 99 passes, while 0 to 5 fails here and 3 to 2 fails the order
      // check below.
      EXPECT_TRUE(level.from == -1 || level.from >= 1);
      EXPECT_LE(level.from, level.to);
    }
  }
}

TEST(RuleTableStructure, RunListsHoldEachRuleOncePerRuleKind) {
  std::map<int, std::set<std::uint16_t>> listedByKind;
  for (const RunList& list : table().runLists) {
    EXPECT_EQ(findRunList(list.regelart, list.section), &list);
    for (const std::uint16_t index : list.rules) {
      ASSERT_LT(index, table().rules.size());
      const RuleEntry& rule = table().rules[index];
      // Lists of regelart 3 may mix rules of different kinds; any other list holds only rules of
      // its own kind.
      if (list.regelart != 3) {
        EXPECT_EQ(static_cast<int>(rule.kind), list.regelart) << rule.name;
      }
      // The set is shared by all sections of a regelart, so a rule listed in two sections is
      // caught too, not just one listed twice in one section.
      EXPECT_TRUE(listedByKind[list.regelart].insert(index).second) << rule.name << " twice";
    }
  }
  // The opposite direction: a rule missing from the lists fails here. operator[] creates an empty
  // set for a kind without lists, so the count is 0 and the check reports it.
  for (std::uint16_t i = 0; i < table().rules.size(); ++i) {
    const RuleEntry& rule = table().rules[i];
    EXPECT_TRUE(listedByKind[3].count(i)) << rule.name;
    EXPECT_TRUE(listedByKind[static_cast<int>(rule.kind)].count(i)) << rule.name;
  }
}

}  // namespace
