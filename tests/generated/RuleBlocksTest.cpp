// The rule table held against tables written down from the rule descriptions
// of the form, kept beside this test in data/: the thirteen run lists in full,
// and number, kind, path, finding field and message of every rule.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/rules/RuleTable.h"
#include "tests/fixtures/SourceFile.h"

namespace {

using namespace olva_q71_2022::rules;

// The lines of a data file, without comment lines.
std::vector<std::string> dataLines(const std::string& name) {
  // A missing section of the table cannot pass unseen: blank lines and lines starting with # are
  // dropped here, so the counts 13 and 204 asserted below are counts of data lines alone.
  std::istringstream in(sourceFile("tests/generated/data/" + name));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// Splitting at spaces drops empty cells, so aligned columns may use several spaces. Splitting at
// tabs keeps them, so an empty middle column does not shift the later ones. An empty last cell is
// lost in both cases, since getline yields nothing after a final separator.
std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, separator);) {
    if (separator != ' ' || !cell.empty()) cells.push_back(cell);
  }
  return cells;
}

TEST(RuleBlocks, RunListsAreTheThirteenListsInFull) {
  // Any other word in the first column makes at() throw and fails the test.
  const std::map<std::string, int> regelart{{"Fehler", 0}, {"Hinweis", 1}, {"Alle", 3}};
  const std::vector<std::string> lines = dataLines("run_lists.txt");
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(ruleTable().runLists.size(), lines.size());
  for (const std::string& line : lines) {
    std::vector<std::string> words = split(line, ' ');
    ASSERT_GE(words.size(), 3u) << line;
    const std::string section = words[1];
    SCOPED_TRACE(words[0] + " " + section);
    // The list for the whole form is looked up with a null section; the data file writes it as
    // Global.
    const RunList* list = findRunList(regelart.at(words[0]), section == "Global" ? nullptr : section.c_str());
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    // A run list holds indices into the rule array. Comparing the resolved names as vectors also
    // checks order and repeats.
    for (const std::uint16_t index : list->rules) names.emplace_back(ruleTable().rules[index].name);
    EXPECT_EQ(names, std::vector<std::string>(words.begin() + 2, words.end()));
  }
}

TEST(RuleBlocks, EveryRuleReportsWhatItsBlockSays) {
  const std::vector<std::string> lines = dataLines("rule_blocks.tsv");
  ASSERT_EQ(lines.size(), 204u);
  std::set<std::string> described;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = split(line, '\t');
    ASSERT_EQ(cells.size(), 6u) << line;
    SCOPED_TRACE(cells[0]);
    EXPECT_TRUE(described.insert(cells[0]).second) << "described twice";
    const RuleEntry* rule = findRule(cells[0]);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->number, cells[1]);
    EXPECT_EQ(rule->kind == RuleKind::Fehler ? "Fehler" : "Hinweis", cells[2]);
    EXPECT_EQ(rule->path, cells[3]);
    EXPECT_EQ(rule->findingField, cells[4]);
    EXPECT_EQ(rule->message, cells[5]);
  }
  // Names are distinct and each was found, so equal sizes mean no rule of the table lacks a
  // description.
  EXPECT_EQ(ruleTable().rules.size(), described.size());
}

}  // namespace
