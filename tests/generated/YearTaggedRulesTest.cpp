// Year-tagged rules of the main form and the rules of annex FV.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRuleContext.h"
#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

namespace {

// Runs the rules with a year in their names, and those on the list of represented businesses in
// annex FV, against small sets of field values. Each case names the field to be reported, or null
// for silence, and a "#" with a number after a field picks the occurrence of a repeated entry. The
// rule on incomplete businesses is run in two ways: on a fake context, where the exact state of
// the finding can be read, and through expectRuleCases with gaps, faulty values and long lists.
const char* const kT14[] = {"E3002401", "E3003303", "E3003304", "E3004401", "E3004402", "E3005001", "E3005002",
                            "E3005301", "E3005302", "E3005101", "E3005102", "E3005701", "E3005702", "E3005801"};
// Shared by USt_2021_30942 and USt_2021_30943, so a change here affects the cases of both.
// E3006801 is left out because it must not influence either rule.
const char* const kV4[] = {"E3006201", "E3006501", "E3006601", "E3006701"};

}  // namespace

TEST(YearTaggedRules, PresenceHintsAndRelatedEntries) {
  // Some rules ask for presence, others for a value. E3002401 with 0 is enough for USt_2019_30098,
  // while USt_2024_30815 reports only the 0 and not the 5. USt_2021_30944 needs all three of
  // E3002501, E3002503 and E3002504 beside E3002506, and it reports at E3002501 even when that
  // field is filled and another is missing.
  expectRuleCases({
      {"USt_2024_30002", {{"E3000601", "1"}}, "E3000601"},
      {"USt_2024_30002", {}, nullptr},
      {"USt_2020_30937", {{"E3002201", "1"}, {"E3002202", "Angaben"}}, "E3002201"},
      {"USt_2020_30937", {{"E3002201", "1"}}, nullptr},
      {"USt_2019_30098", {{"E3002203", "1"}, {"E3002401", "0"}}, "E3002203"},
      {"USt_2019_30098", {{"E3002203", "1"}}, nullptr},
      {"USt_2019_30098", {{"E3002301", "100"}}, nullptr},
      {"USt_2021_30944", {{"E3002506", "M1"}}, "E3002501"},
      {"USt_2021_30944", {{"E3002506", "M1"}, {"E3002501", "N"}, {"E3002503", "S"}}, "E3002501"},
      {"USt_2021_30944", {{"E3002506", "M1"}, {"E3002501", "N"}, {"E3002503", "S"}, {"E3002504", "O"}}, nullptr},
      {"USt_2021_30944", {{"E3002501", "N"}}, nullptr},
      {"USt_2021_30945", {{"E3002506", "M1"}}, "E3002602"},
      {"USt_2021_30945", {{"E3002506", "M1"}, {"E3002602", "1"}}, nullptr},
      {"USt_2021_30945", {}, nullptr},
      {"USt_2024_30815", {{"E3105602", "0"}}, "E3105602"},
      {"USt_2024_30815", {{"E3105602", "5"}}, nullptr},
      {"USt_2024_30815", {}, nullptr},
  });
}

TEST(YearTaggedRules, AnnexFVAgainstTheFiscalRepresentativeMark) {
  // The two rules mirror each other, the mark without the total and the total without the mark,
  // and both report at the mark E3001801.
  expectRuleCases({
      {"USt_2020_30938", {{"E3001801", "1"}}, "E3001801"},
      {"USt_2020_30938", {{"E3001801", "1"}, {"E3300301", "5"}}, nullptr},
      {"USt_2020_30938", {}, nullptr},
      {"USt_2020_30939", {{"E3300301", "5"}}, "E3001801"},
      {"USt_2020_30939", {{"E3300301", "5"}, {"E3001801", "1"}}, nullptr},
      {"USt_2020_30939", {}, nullptr},
  });
}

TEST(YearTaggedRules, ReductionsUnderSection17) {
  // Two pairs of opposite rules. USt_2021_30940 reports a nonzero E3106101 without any field of
  // kT14, and USt_2021_30941 reports a negative field of kT14 without E3106101. USt_2021_30942 and
  // USt_2021_30943 do the same for E3007001 and kV4. On the missing side presence is enough:
  // E3007001 with 0 silences USt_2021_30943.
  std::vector<RuleCase> cases = {
      {"USt_2021_30940", {{"E3106101", "5"}}, "E3106101"},
      {"USt_2021_30940", {{"E3106101", "0"}}, nullptr},
      {"USt_2021_30942", {{"E3007001", "5"}}, "E3007001"},
      {"USt_2021_30942", {{"E3007001", "0"}}, nullptr},
      {"USt_2021_30941", {{"E3003303", "5"}}, nullptr},
      {"USt_2021_30941", {{"E3003303", "-5"}, {"E3106101", "1"}}, nullptr},
      {"USt_2021_30943", {{"E3006201", "5"}}, nullptr},
      {"USt_2021_30943", {{"E3006201", "-5"}, {"E3007001", "0"}}, nullptr},
  };
  for (const char* field : kT14) {
    // A field given as zero is still an entry, so it silences the rule.
    cases.push_back({"USt_2021_30940", {{"E3106101", "5"}, {field, "0"}}, nullptr});
    // Any single field below zero sets the rule off, by as little as one cent. The next case shows
    // that a zero beside it does not hide it.
    cases.push_back({"USt_2021_30941", {{field, "-0.01"}}, "E3106101"});
    cases.push_back({"USt_2021_30941", {{"E3003303", "0"}, {field, "-1"}}, "E3106101"});
  }
  for (const char* field : kV4) {
    cases.push_back({"USt_2021_30942", {{"E3007001", "5"}, {field, "0"}}, nullptr});
    cases.push_back({"USt_2021_30943", {{field, "-1"}}, "E3007001"});
  }
  // Input tax of the other lines takes no part.
  cases.push_back({"USt_2021_30942", {{"E3007001", "5"}, {"E3006801", "5"}}, "E3007001"});
  // Negative like the cases that are reported above, but in a field outside kV4, so nothing is
  // found.
  cases.push_back({"USt_2021_30943", {{"E3006801", "-5"}}, nullptr});
  expectRuleCases(cases);
}

TEST(YearTaggedRules, ConstantsAndTheBeverageRate) {
  // USt_2019_30946 adds three fields: 1000, 2000 and 1000 make 4000, which is still reported,
  // while 4001 is not. Missing fields add nothing, but with none given the rule is silent.
  // USt_2022_30618 takes 9.5 percent of the base with one euro of tolerance, so 1000 allows 94 to
  // 96. USt_2022_30619 covers the case of one field without the other, always reported at
  // E3005102.
  expectRuleCases({
      {"USt_2019_30946", {{"E3005101", "1000"}, {"E3005701", "2000"}, {"E3005801", "1000"}}, "E3005801"},
      {"USt_2019_30946", {{"E3005101", "1000"}, {"E3005701", "2000"}, {"E3005801", "1001"}}, nullptr},
      {"USt_2019_30946", {{"E3005801", "100"}}, "E3005801"},
      {"USt_2019_30946", {{"E3005701", "-100"}}, "E3005801"},
      {"USt_2019_30946", {}, nullptr},
      {"USt_2022_30011", {{"E3001701", "1"}, {"E3011401", "0"}}, "E3001701"},
      {"USt_2022_30011", {{"E3001701", "1"}, {"E3011401", "-0.01"}}, nullptr},
      {"USt_2022_30011", {{"E3001701", "1"}, {"E3011401", "5"}, {"E3000601", "1"}}, nullptr},
      {"USt_2022_30011", {{"E3011401", "5"}}, nullptr},
      {"USt_2022_30011", {{"E3001701", "1"}}, nullptr},
      {"USt_2022_30618", {{"E3005101", "1000"}, {"E3005102", "95"}}, nullptr},
      {"USt_2022_30618", {{"E3005101", "1000"}, {"E3005102", "96"}}, nullptr},
      {"USt_2022_30618", {{"E3005101", "1000"}, {"E3005102", "93.99"}}, "E3005102"},
      {"USt_2022_30618", {{"E3005101", "1000"}, {"E3005102", "96.01"}}, "E3005102"},
      {"USt_2022_30618", {{"E3005101", "1000"}}, nullptr},
      {"USt_2022_30619", {{"E3005101", "1000"}}, "E3005102"},
      {"USt_2022_30619", {{"E3005102", "95"}}, "E3005102"},
      {"USt_2022_30619", {{"E3005101", "1000"}, {"E3005102", "95"}}, nullptr},
  });
}

TEST(YearTaggedRules, InputTaxWithoutThePresupposedTurnovers) {
  struct Hint {
    const char* rule;
    const char* inputTax;
    // Any one of these turnovers is enough to justify the input tax.
    std::vector<const char*> turnovers;
  };
  const Hint hints[] = {
      {"USt_2024_30948", "E3006503", {"E3102804", "E3102805"}},
      {"USt_2024_30949", "E3006502", {"E3102205", "E3102206", "E3102307", "E3102308", "E3102503", "E3102504"}},
      {"USt_2024_30951", "E3006801", {"E3101701", "E3101702", "E3102301", "E3102302", "E3102303", "E3102304"}},
  };
  std::vector<RuleCase> cases;
  for (const Hint& h : hints) {
    cases.push_back({h.rule, {{h.inputTax, "5"}}, h.inputTax});
    // The sign does not matter, but the next case shows that an input tax of zero needs no
    // turnover.
    cases.push_back({h.rule, {{h.inputTax, "-5"}}, h.inputTax});
    cases.push_back({h.rule, {{h.inputTax, "0"}}, nullptr});
    for (const char* field : h.turnovers) cases.push_back({h.rule, {{h.inputTax, "5"}, {field, "1"}}, nullptr});
  }
  expectRuleCases(cases);
}

TEST(AnnexFVRules, TotalAndTheListOfRepresentedBusinesses) {
  // Occurrences need not be adjacent: 10 at the first and 20 at the 99th make 30. A faulty amount
  // silences the sum rule, since the sum cannot be judged, and so does a list without amounts. For
  // USt_2020_31001_FV an address alone at occurrence 7 shows that the list is used, whereas
  // USt_2020_31004_FV wants an amount, and a name does not count.
  expectRuleCases({
      {"USt_2020_31001_FV", {{"E3300301", "5"}}, "E3300201"},
      {"USt_2020_31001_FV", {{"E3300301", "5"}, {"E3300202#7", "Anschrift"}}, nullptr},
      {"USt_2020_31001_FV", {}, nullptr},
      {"USt_2020_31002_FV", {{"E3300301", "30"}, {"E3300204#1", "10"}, {"E3300204#99", "20"}}, nullptr},
      {"USt_2020_31002_FV", {{"E3300301", "31"}, {"E3300204#1", "10"}, {"E3300204#99", "20"}}, "E3300301"},
      {"USt_2020_31002_FV", {{"E3300301", "31"}, {"E3300204#1", "10"}, {"E3300204#2", "!"}}, nullptr},
      {"USt_2020_31002_FV", {{"E3300301", "31"}}, nullptr},
      {"USt_2020_31003_FV", {{"E3300204#3", "10"}}, "E3300301"},
      {"USt_2020_31003_FV", {{"E3300204#3", "10"}, {"E3300301", "10"}}, nullptr},
      {"USt_2020_31004_FV", {{"E3300301", "0"}}, "E3300301"},
      {"USt_2020_31004_FV", {{"E3300301", "0"}, {"E3300204#50", "0"}}, nullptr},
      {"USt_2020_31004_FV", {{"E3300301", "0"}, {"E3300201#1", "Name"}}, "E3300301"},
  });
}

TEST(AnnexFVRules, EachIncompleteBusinessIsReportedAtItsOccurrence) {
  struct Case {
    int occurrences;
    // Number of the business that lacks its amount, counted from 1; 0 matches no business and
    // stands for a complete list.
    int inconsistent;
  };
  const Case cases[] = {{1, 1}, {3, 2}, {99, 99}, {3, 0}};
  const olva_q71_2022::rules::RuleEngine<krv_test::FakeRuleContext> engine;
  const auto* rule = olva_q71_2022::rules::findRule("USt_2020_31000_FV");
  for (const auto& c : cases) {
    krv_test::FakeRuleContext ctx;
    for (int k = 1; k <= c.occurrences; ++k) {
      const std::string n = "#" + std::to_string(k);
      ctx.values["E3300201" + n] = "Name";
      ctx.values["E3300202" + n] = "Anschrift";
      // Name and address without an amount make this one business incomplete.
      if (k != c.inconsistent) ctx.values["E3300204" + n] = "100";
    }
    const int indices[] = {1};
    // runRule takes a position in the table, not a pointer. Subtracting the start of the array is
    // valid because findRule returns the entry inside that same array.
    engine.runRule(ctx, static_cast<std::size_t>(rule - olva_q71_2022::rules::ruleTable().rules.data()), indices);
    if (c.inconsistent == 0) {
      EXPECT_TRUE(ctx.findings.empty()) << c.occurrences;
      continue;
    }
    // Exactly one finding, even among 99 businesses, and the check must stop the test because the
    // lines below read the first element.
    ASSERT_EQ(ctx.findings.size(), 1u) << c.occurrences;
    // The fourth number is the occurrence of the incomplete business: with 3 businesses and the
    // second one incomplete the state is -2, 1, 1, 2, 1.
    EXPECT_EQ(ctx.findings[0].state, (std::vector<int>{-2, 1, 1, c.inconsistent, 1}));
    EXPECT_EQ(ctx.findings[0].field, "E3300201");
    EXPECT_EQ(ctx.findings[0].number, "31000");
  }
}

// The same on the data store, at occurrences with gaps and faulty values: the
// businesses' instances are looked up at each occurrence the walk reaches.
TEST(AnnexFVRules, EachBusinessIsCheckedOnTheStoreAtItsOccurrence) {
  const char* rule = "USt_2020_31000_FV";
  // A finding needs one field that is properly given and one that is really missing. A faulty
  // value is neither: a faulty name beside an address is reported only because the amount is
  // missing, and a faulty amount beside name and address gives no finding.
  expectRuleCases({
      {rule, {{"E3300201#1", "A"}, {"E3300202#1", "Ort"}, {"E3300204#1", "1"}}, nullptr},
      {rule, {{"E3300201#1", "A"}, {"E3300202#1", "Ort"}, {"E3300204#1", "1"}, {"E3300201#2", "B"}}, "E3300201"},
      {rule, {{"E3300204#3", "5"}}, "E3300201"},
      {rule, {{"E3300201#2", "!"}, {"E3300202#2", "Ort"}}, "E3300201"},
      {rule, {{"E3300201#2", "B"}, {"E3300202#2", "Ort"}, {"E3300204#2", "!"}}, nullptr},
      {rule, {{"E3300201#4", "!"}}, nullptr},
  });
}

// From the eighth occurrence on, presence is answered from one scan of the
// stored keys: the same findings as looked up, also with gaps, a business
// beyond the scanned ones and a faulty value (which takes the looked-up way).
TEST(AnnexFVRules, ManyBusinessesAreCheckedOnTheStoreAsFewAre) {
  const char* rule = "USt_2020_31000_FV";
  // Fills occurrences 1 to count with all three fields and appends the extra entries afterwards.
  // These may leave a gap, such as occurrence 30 after 9, or name an occurrence that is already
  // filled, such as 11 of 20.
  const auto businesses = [](int count, std::vector<std::pair<std::string, std::string>> more) {
    std::vector<std::pair<std::string, std::string>> data;
    for (int k = 1; k <= count; ++k) {
      const std::string n = "#" + std::to_string(k);
      data.insert(data.end(), {{"E3300201" + n, "Name"}, {"E3300202" + n, "Ort"}, {"E3300204" + n, "1"}});
    }
    data.insert(data.end(), more.begin(), more.end());
    return data;
  };
  // Seven complete businesses with a lone name at occurrence 8 put the fault right where the scan
  // begins. E3300203 alone at occurrence 12 is silent because the rule does not ask for that
  // field. After 20 complete businesses the faulty amount at 21 causes nothing, but the lone name
  // at 22 must still be found.
  expectRuleCases({
      {rule, businesses(12, {}), nullptr},
      {rule, businesses(9, {{"E3300201#10", "Name"}, {"E3300202#10", "Ort"}}), "E3300201"},
      {rule, businesses(9, {{"E3300204#30", "5"}}), "E3300201"},
      {rule, businesses(9, {{"E3300203#12", "NL1"}}), nullptr},
      {rule, businesses(7, {{"E3300201#8", "Name"}}), "E3300201"},
      {rule, businesses(20, {{"E3300201#11", "!"}}), nullptr},
      {rule, businesses(20, {{"E3300204#21", "!"}, {"E3300201#22", "N"}}), "E3300201"},
      {rule, businesses(99, {}), nullptr},
  });
}
