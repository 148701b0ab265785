// The rule table against the field and container tables of the form: every
// field, section and rule path the rules name exists there.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "generated/MetaTabellen_olva_q71_2022.h"
#include "generated/rules/RuleTable.h"

namespace {

using namespace olva_q71_2022;
using namespace olva_q71_2022::rules;

// Field id (or element name) to its path.
const std::map<std::string, std::string>& fieldPaths() {
  // Filled on the first call and shared by the later ones, so the tests can look up fields in
  // their loops without reading the tables again.
  static const std::map<std::string, std::string> paths = [] {
    std::map<std::string, std::string> out;
    for (auto block = META_FELD_TABELLE; *block != nullptr; ++block) {
      // Both levels end at a null: the block list at a null pointer, a block at a row without
      // pfadName. emplace keeps the first path when a uniqueName occurs twice.
      for (const auto* row = *block; row->pfadName != nullptr; ++row) out.emplace(row->uniqueName, row->pfadName);
    }
    return out;
  }();
  return paths;
}

const std::set<std::string>& containerPaths() {
  static const std::set<std::string> paths = [] {
    std::set<std::string> out;
    for (const auto* row = META_CONTAINER_TABELLE; row->pfad != nullptr; ++row) out.insert(row->pfad);
    return out;
  }();
  return paths;
}

// Counts slashes, which equals the number of segments because paths start with one: "/FV" gives 1.
std::size_t segments(std::string_view path) { return std::count(path.begin(), path.end(), '/'); }

// Counts distinct names, so a block cut short by an early end row would show here before the
// lookups below fail.
TEST(RuleTableFields, FieldTableIsReadWhole) { EXPECT_EQ(fieldPaths().size(), 216u); }

TEST(RuleTableFields, EveryReferenceNamesAFieldOrSectionOfTheForm) {
  for (const RuleEntry& rule : ruleTable().rules) {
    SCOPED_TRACE(rule.name);
    EXPECT_TRUE(fieldPaths().count(rule.findingField)) << rule.findingField;
    for (std::size_t i = rule.refBegin; i < rule.refBegin + rule.refCount; ++i) {
      const FieldRef& ref = ruleTable().refs[i];
      // A reference that is not relative holds a container path instead of a field id, so it is
      // looked up among the containers and needs one level per segment.
      if (!ref.relative) {
        EXPECT_TRUE(containerPaths().count(ref.name)) << ref.name;
        EXPECT_EQ(ref.levelCount, segments(ref.name)) << ref.name;
        continue;
      }
      const auto field = fieldPaths().find(ref.name);
      ASSERT_NE(field, fieldPaths().end()) << ref.name;
      // A field reference may come without levels; only a list that is present has to match the
      // depth of the field's path.
      if (ref.levelCount != 0) {
        EXPECT_EQ(ref.levelCount, segments(field->second)) << ref.name;
      }
    }
  }
}

TEST(RuleTableFields, RulePathsLieInContainersOfTheForm) {
  for (const RuleEntry& rule : ruleTable().rules) {
    const std::string_view path = rule.path;
    // Drops the last segment, the rule's own name: "/USt2A/Erg_Ang_Ums/USt_2021_30940" is looked
    // up as "/USt2A/Erg_Ang_Ums".
    const std::string container(path.substr(0, path.rfind('/')));
    EXPECT_TRUE(containerPaths().count(container)) << rule.name << " in " << container;
  }
}

// A placeholder names a field and one index per segment of its path plus the first index.
TEST(RuleTableFields, MessagePlaceholdersNameFieldsWithTheirFullIndexList) {
  for (const RuleEntry& rule : ruleTable().rules) {
    const std::string message = rule.message;
    std::size_t open = message.find('$');
    while (open != std::string::npos) {
      const std::size_t close = message.find('$', open + 1);
      ASSERT_NE(close, std::string::npos) << rule.name;
      const std::string placeholder = message.substr(open + 1, close - open - 1);
      const std::string id = placeholder.substr(0, placeholder.find('@'));
      const auto field = fieldPaths().find(id);
      ASSERT_NE(field, fieldPaths().end()) << rule.name << ": " << id;
      // "E3002201@-2@1@1@1@1" has five "@" signs, so its field must lie four segments deep.
      EXPECT_EQ(static_cast<std::size_t>(std::count(placeholder.begin(), placeholder.end(), '@')),
                segments(field->second) + 1)
          << rule.name << ": " << placeholder;
      // Continues behind the closing sign; otherwise that sign would be read as the start of the
      // next placeholder.
      open = message.find('$', close + 1);
    }
  }
}

}  // namespace
