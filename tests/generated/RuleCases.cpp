#include "RuleCases.h"

#include <gtest/gtest.h>

#include <map>

#include "FakeRuleContext.h"
#include "generated/MetaTabellen_olva_q71_2022.h"

namespace krv_test {

namespace {

using namespace olva_q71_2022::rules;

// Top-level section of every field of the form.
const std::map<std::string, std::string>& sectionOfField() {
  static const std::map<std::string, std::string> sections = [] {
    std::map<std::string, std::string> out;
    for (auto block = olva_q71_2022::META_FELD_TABELLE; *block != nullptr; ++block) {
      for (const auto* row = *block; row->pfadName != nullptr; ++row) {
        const std::string path(row->pfadName);
        out.emplace(row->uniqueName, path.substr(1, path.find('/', 1) - 1));
      }
    }
    return out;
  }();
  return sections;
}

std::string describe(const RuleCase& c) {
  std::string text = c.rule;
  for (const auto& [field, value] : c.data) text += " " + field + "=" + value;
  return text;
}

}  // namespace

void expectRuleCases(const std::vector<RuleCase>& cases) {
  static const RuleEngine<FakeRuleContext> engine;
  for (const RuleCase& c : cases) {
    const RuleEntry* rule = findRule(c.rule);
    ASSERT_NE(rule, nullptr) << c.rule;
    FakeRuleContext ctx;
    for (const auto& [field, value] : c.data) {
      if (value == "!") {
        ctx.faulty.insert(field);
      } else {
        ctx.values[field] = value;
      }
      const auto section = sectionOfField().find(field.substr(0, field.find('#')));
      ASSERT_NE(section, sectionOfField().end()) << field;
      ctx.sections.insert(section->second);
    }
    const int indices[] = {1};
    engine.runRule(ctx, static_cast<std::size_t>(rule - ruleTable().rules.data()), indices);
    if (c.at == nullptr) {
      EXPECT_TRUE(ctx.findings.empty()) << describe(c) << ": fired";
      continue;
    }
    ASSERT_EQ(ctx.findings.size(), 1u) << describe(c);
    const FakeFinding& f = ctx.findings[0];
    EXPECT_EQ(f.field, c.at) << describe(c);
    EXPECT_EQ(f.number, rule->number) << describe(c);
    EXPECT_EQ(f.kind, static_cast<int>(rule->kind)) << describe(c);
    EXPECT_EQ(f.message, rule->message) << describe(c);
  }
}

}  // namespace krv_test
