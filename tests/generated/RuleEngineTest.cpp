// The rule engine over the rule table: run order, the rule template (single
// state, short-circuit, findings, error path) and the one rule with its own
// iteration, against a small execution context.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FakeRuleContext.h"
#include "generated/rules/RuleEngine.h"

namespace {

using namespace olva_q71_2022::rules;
using krv_test::FakeRuleContext;

// Shared by the tests that need no particular kind of conditions; what a run records goes into the
// context.
const RuleEngine<FakeRuleContext>& engine() {
  static const RuleEngine<FakeRuleContext> instance;
  return instance;
}

std::size_t indexOf(const char* name) {
  const RuleEntry* rule = findRule(name);
  EXPECT_NE(rule, nullptr) << name;
  return static_cast<std::size_t>(rule - ruleTable().rules.data());
}

// The default index vector {1} is the first occurrence, as used for rules of a section list.
void run(FakeRuleContext& ctx, const char* name, std::vector<int> indices = {1}) {
  engine().runRule(ctx, indexOf(name), indices);
}

// The timing keys written, in order.
std::vector<std::string> timings(const FakeRuleContext& ctx) {
  std::vector<std::string> out;
  for (const auto& call : ctx.calls) {
    // rfind with position 0 tests for a prefix. The seven characters of "timing " are cut off,
    // leaving for example "mvk_USt_30096(0)".
    if (call.rfind("timing ", 0) == 0) out.push_back(call.substr(7));
  }
  return out;
}

std::size_t count(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace

TEST(RuleEngineRunOrder, GlobalListRunsAlwaysSectionListsOnlyForPresentSections) {
  struct Case {
    int regelart;
    std::set<std::string> sections;
    std::size_t rulesRun;
    const char* first;
    const char* firstOfSection;  // first timing line with the index 1, or "" when none
  };
  // The counts add up. Regelart 0 runs 27 global rules, and Vorsatz adds 6 to make 33. With all
  // sections present, 173 rules of Regelart 0 and 31 of Regelart 1 make the 204 of Regelart 3.
  // Regelart 2 is accepted but has nothing to run.
  const Case cases[] = {
      {0, {}, 27, "mvk_USt_30096(0)", ""},
      {0, {"Vorsatz"}, 33, "mvk_USt_30096(0)", "mvk_Vorsatzdaten_ID_nicht_erlaubt(1)"},
      {0, {"USt2A", "UN", "FV", "Vorsatz"}, 173, "mvk_USt_30096(0)", "mvk_USt_30675(1)"},
      {1, {"USt2A", "UN", "FV", "Vorsatz"}, 31, "mvk_USt_30089(0)", "mvk_USt_2024_30002(1)"},
      {3, {"USt2A", "UN", "FV", "Vorsatz"}, 204, "mvk_USt_30096(0)", "mvk_USt_30675(1)"},
      {3, {"UN"}, 43, "mvk_USt_30096(0)", "mvk_USt_30610_UN(1)"},
      {2, {"USt2A"}, 0, "", ""},
  };
  for (const auto& c : cases) {
    FakeRuleContext ctx;
    ctx.sections = c.sections;
    engine().runRulesOfRegelart(ctx, c.regelart);
    const auto lines = timings(ctx);
    ASSERT_EQ(lines.size(), c.rulesRun) << c.regelart;
    // An empty run must not touch the context at all, not even to ask whether a section exists.
    if (lines.empty()) {
      EXPECT_TRUE(ctx.calls.empty());
      continue;
    }
    EXPECT_EQ(lines.front(), c.first);
    // Rules of the global list are timed with index 0 and those of a section with index 1, so the
    // first line ending in "(1)" marks where the sections begin. The size test keeps size() - 3
    // from wrapping on short lines.
    const auto section = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.size() > 3 && l.compare(l.size() - 3, 3, "(1)") == 0;
    });
    EXPECT_EQ(section == lines.end() ? std::string() : *section, c.firstOfSection) << c.regelart;
  }
}

TEST(RuleEngineRunOrder, HinweisRunsNeverAskForAnnexFVOrTheHeader) {
  FakeRuleContext ctx;
  // All four sections are present, so a missing question about FV or Vorsatz comes from the run
  // lists and not from the data.
  ctx.sections = {"USt2A", "UN", "FV", "Vorsatz"};
  engine().runRulesOfRegelart(ctx, 1);
  EXPECT_EQ(count(ctx.calls, "existsSection FV"), 0u);
  EXPECT_EQ(count(ctx.calls, "existsSection Vorsatz"), 0u);
  EXPECT_EQ(count(ctx.calls, "existsSection USt2A"), 2u);
}

TEST(RuleEngineRunOrder, AllRulesEndTheGlobalListWithTheHinweisRule) {
  FakeRuleContext ctx;
  ctx.sections = {"USt2A"};
  engine().runRulesOfRegelart(ctx, 3);
  const auto lines = timings(ctx);
  // Guards the two index accesses below. The 27 rules of Regelart 0 take positions 0 to 26, so
  // position 27 is the added rule and 28 the first rule of a section.
  ASSERT_GT(lines.size(), 28u);
  EXPECT_EQ(lines[27], "mvk_USt_30089(0)");
  EXPECT_EQ(lines[28], "mvk_USt_30675(1)");
}

TEST(RuleEngineRunOrder, WithoutTracingTheSameRulesRunUntimed) {
  for (int regelart : {0, 1, 3}) {
    FakeRuleContext timed;
    FakeRuleContext untimed;
    timed.sections = untimed.sections = {"USt2A", "UN", "FV", "Vorsatz"};
    untimed.traced = false;
    engine().runRulesOfRegelart(timed, regelart);
    engine().runRulesOfRegelart(untimed, regelart);
    std::vector<std::string> expected;
    // Apart from the timing lines both logs must be identical, so tracing may neither add, drop
    // nor reorder any other call.
    std::copy_if(timed.calls.begin(), timed.calls.end(), std::back_inserter(expected),
                 [](const std::string& call) { return call.rfind("timing ", 0) != 0; });
    // Without timing lines in the traced run the comparison would hold trivially.
    EXPECT_FALSE(timings(timed).empty()) << regelart;
    EXPECT_EQ(untimed.calls, expected) << regelart;
  }
}

TEST(RuleEngineRunOrder, UnknownRegelartIsRefused) {
  // The values next to the accepted range of 0 to 3 on either side.
  for (int regelart : {4, -1}) {
    FakeRuleContext ctx;
    try {
      engine().runRulesOfRegelart(ctx, regelart);
      ADD_FAILURE() << regelart;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.");
    }
    // The refusal comes before the first call on the context, so no rule has run by then.
    EXPECT_TRUE(ctx.calls.empty());
  }
}

TEST(RuleEngineTemplate, RateRuleFiresOnlyBeyondTheToleranceOfOne) {
  struct Case {
    const char* tax;
    const char* base;
    bool fires;
  };
  // The tax expected on 100 is 19. Differences of exactly 1, at 20 and 18, stay quiet; 20.01 and
  // 17.99 are off by 1.01 and fire.
  const Case cases[] = {
      {"19", "100", false}, {"20", "100", false}, {"18", "100", false},
      {"20.01", "100", true}, {"17.99", "100", true}, {"0", "0", false},
  };
  for (const auto& c : cases) {
    FakeRuleContext ctx;
    ctx.values = {{"E3003304", c.tax}, {"E3003303", c.base}};
    run(ctx, "USt_30639");
    EXPECT_EQ(ctx.findings.size(), c.fires ? 1u : 0u) << c.tax << " " << c.base;
  }
}

TEST(RuleEngineTemplate, FindingCarriesRuleDataAndTheSingleState) {
  FakeRuleContext ctx;
  // 25 is 6 above the expected 19, well beyond the tolerance.
  ctx.values = {{"E3003304", "25"}, {"E3003303", "100"}};
  run(ctx, "USt_30639");
  ASSERT_EQ(ctx.findings.size(), 1u);
  const auto& f = ctx.findings[0];
  const RuleEntry& rule = *findRule("USt_30639");
  EXPECT_EQ(f.kind, 0);
  EXPECT_EQ(f.path, "/USt2A/Umsaetze/Ums_allg/USt_30639");
  EXPECT_EQ(f.number, "30639");
  EXPECT_EQ(f.field, "E3003304");
  // The state begins with -2, followed by one index for each of the four levels of the finding
  // field.
  EXPECT_EQ(f.state, (std::vector<int>{-2, 1, 1, 1, 1}));
  EXPECT_EQ(f.message, rule.message);
  EXPECT_EQ(ctx.calls.front(), "beginRegel /USt2A/Umsaetze/Ums_allg/USt_30639");
}

TEST(RuleEngineTemplate, OperandsAreReadOnlyWhenTheChainReachesThem) {
  FakeRuleContext ctx;
  // The tax is missing, so allFilled fails and the condition ends there. Reading numbers anyway
  // would show up as getNumber calls.
  ctx.values = {{"E3003303", "100"}};
  run(ctx, "USt_30639");
  EXPECT_TRUE(ctx.findings.empty());
  EXPECT_EQ(count(ctx.calls, "getNumber"), 0u);
  EXPECT_EQ(count(ctx.calls, "allFilled"), 1u);
}

TEST(RuleEngineTemplate, RuleWhoseFieldsAreMissingStillEvaluatesOnce) {
  FakeRuleContext ctx;
  run(ctx, "Bundesfinanzamtsnummer_Pflicht");
  ASSERT_EQ(ctx.findings.size(), 1u);
  // The length of the state depends on the rule: this one has two levels after the leading -2,
  // where USt_30639 has four.
  EXPECT_EQ(ctx.findings[0].state, (std::vector<int>{-2, 1, 1}));
  EXPECT_EQ(count(ctx.calls, "allEmpty"), 1u);
}

TEST(RuleEngineTemplate, RuntimeErrorBecomesOneFindingOfTheRulesKind) {
  struct Case {
    const char* rule;
    const char* failing;
    int kind;
  };
  // One rule of each kind, as the error finding must take the kind of its rule and not become a
  // Fehler every time.
  const Case cases[] = {
      {"USt_30639", "E3003304", 0},
      {"USt_30089", "E3001401", 1},
  };
  for (const auto& c : cases) {
    const RuleEntry& rule = *findRule(c.rule);
    FakeRuleContext ctx;
    ctx.sections = {"USt2A"};
    ctx.todayDate = boost::gregorian::date(2022, 6, 1);
    // Reading this field throws. The engine must catch that and report at the rule's finding
    // field, with the failing field named in the message.
    ctx.failingField = c.failing;
    run(ctx, c.rule);
    ASSERT_EQ(ctx.findings.size(), 1u) << c.rule;
    const auto& f = ctx.findings[0];
    EXPECT_EQ(f.kind, c.kind) << c.rule;
    EXPECT_EQ(f.field, rule.findingField);
    EXPECT_EQ(f.number, rule.number);
    EXPECT_EQ(f.state, (std::vector<int>{-2, 1, 1, 1, 1}));
    EXPECT_EQ(f.message, std::string("Es trat ein Fehler beim Auswerten der Datenprüfung auf: Feld ") + c.failing +
                             " nicht lesbar");
  }
}

TEST(RuleEngineOwnIteration, VisitsTheOccurrencesTheDataHold) {
  FakeRuleContext ctx;
  // Occurrence 1 is complete and stays quiet. Occurrence 3 has only the name and 5 only the last
  // field, so each gives a finding.
  ctx.values = {{"E3300201#1", "Name"},  {"E3300202#1", "Anschrift"}, {"E3300204#1", "10"},
                {"E3300201#3", "Name 3"}, {"E3300204#5", "7"}};
  run(ctx, "USt_2020_31000_FV");
  ASSERT_EQ(ctx.findings.size(), 2u);
  // The fourth entry is the occurrence, here 3. Findings come in ascending order of occurrence.
  EXPECT_EQ(ctx.findings[0].state, (std::vector<int>{-2, 1, 1, 3, 1}));
  EXPECT_EQ(ctx.findings[1].state, (std::vector<int>{-2, 1, 1, 5, 1}));
  EXPECT_EQ(ctx.findings[0].field, "E3300201");
  // Occurrences 2 and 4 hold nothing: the conditions ran for 1, 3 and 5 only.
  EXPECT_EQ(count(ctx.calls, "anyFilled"), 3u);
}

TEST(RuleEngineOwnIteration, OccurrencesStopAtTheLimitOfTheGroup) {
  FakeRuleContext ctx;
  // Both occurrences are incomplete in the same way, so only the limit of 99 can explain that the
  // second one gives no finding.
  ctx.values = {{"E3300201#99", "Name"}, {"E3300201#100", "Name"}};
  run(ctx, "USt_2020_31000_FV");
  ASSERT_EQ(ctx.findings.size(), 1u);
  EXPECT_EQ(ctx.findings[0].state, (std::vector<int>{-2, 1, 1, 99, 1}));
}

TEST(RuleEngineOwnIteration, FirstOccurrenceIsVisitedWithoutData) {
  FakeRuleContext ctx;
  run(ctx, "USt_2020_31000_FV");
  EXPECT_TRUE(ctx.findings.empty());
  // The one call shows that the condition was evaluated for occurrence 1 and found nothing, rather
  // than being skipped.
  EXPECT_EQ(count(ctx.calls, "anyFilled"), 1u);
}

TEST(RuleEngineOwnIteration, IndexVectorOutsideTheBoundsEndsTheRuleSilently) {
  FakeRuleContext ctx;
  ctx.values = {{"E3300201#1", "Name"}};
  // Index 2 is out of bounds and ends the rule before its condition is evaluated, although
  // occurrence 1 would give a finding. Index 0 is within bounds, so the second run on the same
  // context reports it.
  run(ctx, "USt_2020_31000_FV", {2});
  EXPECT_TRUE(ctx.findings.empty());
  EXPECT_EQ(count(ctx.calls, "anyFilled"), 0u);
  run(ctx, "USt_2020_31000_FV", {0});
  EXPECT_EQ(ctx.findings.size(), 1u);
}

namespace {

// Puts every compared part of a finding into one line of text, so whole lists can be compared with
// ASSERT_EQ and a difference is readable in the output.
std::vector<std::string> findingTexts(const FakeRuleContext& ctx) {
  std::vector<std::string> out;
  for (const krv_test::FakeFinding& f : ctx.findings) {
    std::string text = std::to_string(f.kind) + " " + f.path + " " + f.number + " " + f.field + " " + f.message;
    for (int index : f.state) text += " " + std::to_string(index);
    out.push_back(text);
  }
  return out;
}

}  // namespace

// The conditions rulegen writes out as C++ against the interpreted table: the
// same calls in the same order and the same findings, for every rule over
// random data of the fields it names.
TEST(RuleEngineConditions, WrittenOutConditionsActAsTheInterpretedTable) {
  const RuleEngine<FakeRuleContext> compiled;
  const RuleEngine<FakeRuleContext> interpreted(ruleTable(), RuleEngine<FakeRuleContext>::Conditions::Interpreted);
  // Makes sure the two engines really work in different ways; otherwise the test would compare one
  // path with itself.
  ASSERT_TRUE(compiled.compiled());
  ASSERT_FALSE(interpreted.compiled());
  // The empty text and "abc" are no numbers and the last text is a date, so failing conversions
  // are compared as well as plain amounts.
  const char* const texts[] = {"0", "1", "2", "100", "-5", "19.00", "0.01", "7", "abc", "", "2022", "01.01.2022"};
  const char* const sections[] = {"USt2A", "UN", "FV", "Vorsatz"};
  // The fixed seed gives the same data on each run, so a reported rule and round can be
  // reproduced.
  std::mt19937 random(57);
  std::size_t fired = 0;
  for (std::size_t rule = 0; rule < ruleTable().rules.size(); ++rule) {
    const RuleEntry& entry = ruleTable().rules[rule];
    for (int round = 0; round < 40; ++round) {
      FakeRuleContext a;
      for (const char* section : sections) {
        if (random() % 4 != 0) a.sections.insert(section);
      }
      for (std::size_t r = entry.refBegin; r < entry.refBegin + entry.refCount; ++r) {
        const std::string name = ruleTable().refs[r].name;
        for (const std::string& key : {name, name + "#1", name + "#2", name + "#3"}) {
          // Of ten picks, 0 to 3 leave the instance out, 4 marks it faulty without a value, and 5
          // to 9 give it a text. The bare name and the occurrences 1 to 3 are drawn separately.
          const unsigned pick = random() % 10;
          if (pick < 4) continue;
          if (pick == 4) {
            a.faulty.insert(key);
          } else {
            a.values[key] = texts[random() % std::size(texts)];
          }
        }
      }
      // The copy must precede both runs so that they start from equal data and empty logs.
      FakeRuleContext b = a;
      const int indices[] = {1};
      compiled.runRule(a, rule, indices);
      interpreted.runRule(b, rule, indices);
      ASSERT_EQ(a.calls, b.calls) << entry.name << " round " << round;
      ASSERT_EQ(findingTexts(a), findingTexts(b)) << entry.name << " round " << round;
      // Counts rounds with at least one finding, not findings. With 204 rules and 40 rounds each
      // there are 8160 rounds, of which more than 204 must fire.
      fired += a.findings.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(fired, ruleTable().rules.size());  // the data make rules fire, not only pass
}
