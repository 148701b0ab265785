#include "RuleCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "FakeRuleContext.h"
#include "generated/MetaTabellen_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "generated/rules/StoreRuleContext.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/IValidatorIntern.h"
#include "runtime/execution/ValidationCommand.h"
#include "tests/fixtures/RecordingLogger.h"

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
        // The path starts with a slash, so the section lies between the first and the second one:
        // in "/UN/A/B" the second slash is at 3 and substr(1, 2) gives "UN". emplace keeps the
        // first row if a name comes again.
        out.emplace(row->uniqueName, path.substr(1, path.find('/', 1) - 1));
      }
    }
    return out;
  }();
  return sections;
}

// Path segments of every field of the form.
const std::map<std::string, int>& segmentsOfField() {
  static const std::map<std::string, int> segments = [] {
    std::map<std::string, int> out;
    for (auto block = olva_q71_2022::META_FELD_TABELLE; *block != nullptr; ++block) {
      for (const auto* row = *block; row->pfadName != nullptr; ++row) {
        const std::string path(row->pfadName);
        // Each segment is preceded by one slash, so counting slashes counts segments: "/A/B/C" has
        // 3.
        out.emplace(row->uniqueName, static_cast<int>(std::count(path.begin(), path.end(), '/')));
      }
    }
    return out;
  }();
  return segments;
}

// Fills the validator parameter of ValidationCommand. It runs nothing, because the test calls the
// engine for one rule directly.
class NoRules : public dravelrules_51_0::IValidatorIntern {
 public:
  void initRules(dravelrules_51_0::MainValidatorController&) override {}
  void runRulesOfRegelart(dravelrules_51_0::MainValidatorController&, const dravelrules_51_0::ValidierungsModus&) override {}
};

struct RecordedFinding {
  std::string number;
  std::string field;
};

class Recording : public dravelrules_51_0::IErgebnis {
 public:
  void addInfo(const std::string&, const std::string& n, const dravelrules_51_0::IIdentifier& id,
               const std::string&) override {
    findings.push_back({n, id.getName()});
  }
  void addHinweis(const std::string&, const std::string& n, const dravelrules_51_0::IIdentifier& id,
                  const std::string&) override {
    findings.push_back({n, id.getName()});
  }
  void addFehler(const std::string&, const std::string& n, const dravelrules_51_0::IIdentifier& id,
                 const std::string&) override {
    findings.push_back({n, id.getName()});
  }
  int getAnzahl() const override { return static_cast<int>(findings.size()); }
  std::vector<RecordedFinding> findings;
};

// The same case through the runtime's own rule context: the values are put
// into a run's data store as the formal check would leave them.
void expectOnRuntime(const RuleCase& c, const RuleEntry& rule, std::size_t ruleIndex, const std::string& label) {
  using namespace dravelrules_51_0;
  static const RuleEngine<StoreRuleContext> engine;
  const auto& meta = dynamic_cast<const olva_q71_2022::Meta_olva_q71_2022&>(*olva_q71_2022::Meta_olva_q71_2022::getInstance());
  NoRules noRules;
  ValidierungsModus mode;
  mode.referenzZeit = boost::posix_time::ptime(boost::gregorian::date(2023, 3, 1));
  krv_test::RecordingLogger logger(false);
  ValidationCommand command(noRules, mode, meta.getMetaDataValidierung(), logger);
  DataStore& store = command.getDataStore();
  const DatenImpl noInput;
  store.setDaten(&noInput);
  std::map<std::string, std::string> values;  // a field given twice keeps its last value, as in the stand-in
  for (const auto& [key, value] : c.data) values[key] = value;
  for (const auto& [key, value] : values) {
    const auto hash = key.find('#');
    const std::string name = key.substr(0, hash);
    // One index per path segment, all 1 unless the key names an occurrence. at() throws for a
    // field the form does not have; expectRuleCases has already looked up the same names before it
    // calls this.
    std::vector<int> indices(static_cast<std::size_t>(segmentsOfField().at(name)), 1);
    // The occurrence belongs to the group around the field, which is the last level but one. With
    // four segments, "#3" gives {1, 1, 3, 1}. A key with an occurrence therefore needs a path of
    // at least two segments.
    if (hash != std::string::npos) indices[indices.size() - 2] = std::stoi(key.substr(hash + 1));
    const RtInternalIdentifier id(name, indices, -2);
    store.storeValue(id, value, value);
    if (value == "!") store.markFaulty(id);
  }
  // With the slots of the table's fixed instances, and every reference read the general way.
  for (const olva_q71_2022::rules::RefPlans* plans : {&olva_q71_2022::rules::RefPlans::ofRuleTable(),
                                                      static_cast<const olva_q71_2022::rules::RefPlans*>(nullptr)}) {
    const std::string on = plans != nullptr ? " on the runtime" : " on the runtime without slots";
    // Result and controller are new in each pass, so findings of the first pass cannot count in
    // the second. The store is shared and filled once.
    Recording result;
    MainValidatorController controller(result, store, command.getValidationLogger(), command.getModus(),
                                       meta.getMetaDataValidierung(), command);
    StoreRuleContext ctx(controller, plans);
    const int indices[] = {1};
    engine.runRule(ctx, ruleIndex, indices);
    if (c.at == nullptr) {
      EXPECT_TRUE(result.findings.empty()) << label << ": fired" << on;
      // Goes on to the pass without slots instead of returning, so quiet cases are checked both
      // ways too.
      continue;
    }
    ASSERT_EQ(result.findings.size(), 1u) << label << on;
    EXPECT_EQ(result.findings[0].number, rule.number) << label;
    const std::string& field = result.findings[0].field;
    // Compares only what follows the last slash. Without a slash rfind gives npos, and npos + 1
    // wraps to 0, which leaves the whole name.
    EXPECT_EQ(field.substr(field.rfind('/') + 1), c.at) << label << on;
  }
}

std::string describe(const RuleCase& c) {
  std::string text = c.rule;
  for (const auto& [field, value] : c.data) text += " " + field + "=" + value;
  return text;
}

}  // namespace

void addTotalCases(std::vector<RuleCase>& cases, const Total& t) {
  const std::string s = t.total;
  auto add = [&](const char* rule, std::vector<std::pair<std::string, std::string>> data, bool fires) {
    // A null rule adds no case, so a caller can leave out a rule of the three. A case that must
    // stay quiet gets nullptr as its field.
    if (rule != nullptr) cases.push_back({rule, std::move(data), fires ? t.total : nullptr});
  };
  const std::string first = t.parts.front();
  const std::string last = t.parts.back();
  // All three rules get the same data; only the expectation changes. The flags compare pointers,
  // not text, and null entries that match each other do no harm because add drops them.
  for (const char* rule : {t.differs, t.missing, t.alone}) {
    const bool differs = rule == t.differs;
    const bool missing = rule == t.missing;
    const bool alone = rule == t.alone;
    add(rule, {}, false);
    // A total of 0 counts as given, so the rule for a total without parts must fire on it.
    add(rule, {{s, "0"}}, alone);
    // With several parts, 600 + 400 makes 1000. With a single part, first and last are the same
    // field, and the later value 1000 replaces 600, so the sum is still exact.
    add(rule, {{s, "1000"}, {first, "600"}, {last, t.parts.size() > 1 ? "400" : "1000"}}, false);
    // One cent above the sum is enough to fire, as this comparison has no tolerance.
    add(rule, {{s, "1000.01"}, {first, "600"}, {last, t.parts.size() > 1 ? "400" : "1000"}}, differs);
    // A faulty field, be it the total or a part, silences all three rules.
    add(rule, {{s, "!"}, {first, "1"}}, false);
    add(rule, {{s, "1"}, {first, "!"}}, false);
    // Every part counts, and counts into the sum.
    for (const char* part : t.parts) {
      add(rule, {{part, "0"}}, missing);
      add(rule, {{s, "7"}, {part, "7"}}, false);
      add(rule, {{s, "7"}, {part, "6.99"}}, differs);
    }
  }
}

void addPairingCases(std::vector<RuleCase>& cases, const char* rule, const char* base, const char* tax,
                     const char* at) {
  cases.push_back({rule, {{base, "100"}}, at});
  cases.push_back({rule, {{tax, "19"}}, at});
  // A tax of 0 counts as given, so the pair is complete.
  cases.push_back({rule, {{base, "100"}, {tax, "0"}}, nullptr});
  cases.push_back({rule, {}, nullptr});
  cases.push_back({rule, {{base, "!"}, {tax, "19"}}, nullptr});
}

void addRateCases(std::vector<RuleCase>& cases, const char* rule, const char* tax, const char* base, int percent) {
  // The rate applied to the base of 1000: 19 percent gives 1000 * 19 / 100 = 190.
  const int exact = percent * 10;
  auto text = [](double v) {
    char buffer[32];
    // Two decimals turn the computed double into a clean amount, such as "191.01" for 190 + 1.01,
    // so binary rounding cannot move a value across the limit.
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return std::string(buffer);
  };
  // A difference of exactly 1 either way is still allowed; 1.01 is the first amount in cents
  // beyond it. For 19 percent, 189 and 191 stay quiet while 188.99 and 191.01 fire.
  for (double delta : {0.0, 1.0, -1.0}) cases.push_back({rule, {{base, "1000"}, {tax, text(exact + delta)}}, nullptr});
  for (double delta : {1.01, -1.01}) cases.push_back({rule, {{base, "1000"}, {tax, text(exact + delta)}}, tax});
  cases.push_back({rule, {{base, "1000"}}, nullptr});
  cases.push_back({rule, {{tax, "5"}}, nullptr});
  cases.push_back({rule, {{base, "0"}, {tax, "0.00"}}, nullptr});
  // The expected tax on 100 equals the percentage itself, so a tax of 0 is off by that number.
  // This fires only for rates of at least 2 percent.
  cases.push_back({rule, {{base, "100"}, {tax, "0.00"}}, tax});
  cases.push_back({rule, {{base, "!"}, {tax, "0.00"}}, nullptr});
}

void expectRuleCases(const std::vector<RuleCase>& cases) {
  static const RuleEngine<FakeRuleContext> engine;
  // The interpreted table, which the written-out conditions must act as.
  static const RuleEngine<FakeRuleContext> interpreted(ruleTable(), RuleEngine<FakeRuleContext>::Conditions::Interpreted);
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
      // The lookup drops the occurrence, as the map knows bare field names. It also catches a
      // misspelt field, which would otherwise just look like missing data. A case without data has
      // no section present.
      const auto section = sectionOfField().find(field.substr(0, field.find('#')));
      ASSERT_NE(section, sectionOfField().end()) << field;
      ctx.sections.insert(section->second);
    }
    const int indices[] = {1};
    // findRule returns a pointer into the rule array, so the difference to its start is the index
    // the engine takes.
    const auto ruleIndex = static_cast<std::size_t>(rule - ruleTable().rules.data());
    // Copied before the first run, because running a rule writes calls and findings into the
    // context.
    FakeRuleContext twin = ctx;
    engine.runRule(ctx, ruleIndex, indices);
    interpreted.runRule(twin, ruleIndex, indices);
    EXPECT_EQ(ctx.calls, twin.calls) << describe(c);
    EXPECT_EQ(ctx.findings.size(), twin.findings.size()) << describe(c);
    // Stands before the check for quiet cases, whose continue would otherwise skip the runtime.
    expectOnRuntime(c, *rule, ruleIndex, describe(c));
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
