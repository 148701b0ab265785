// Input tax sums with their transfer into the tax computation, and the hints
// on the statements of the input tax adjustment.

#include <gtest/gtest.h>

#include <vector>

#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

// The three sums share one scheme: three rule numbers, the sum field and the fields it is made of.
TEST(InputTaxSums, DeductibleInputTaxAndTheTwoAdjustmentSums) {
  std::vector<RuleCase> cases;
  krv_test::addTotalCases(cases, {"USt_30317", "USt_30367", "USt_30901", "E3006901",
                                  {"E3006201", "E3006301", "E3006401", "E3006503", "E3006502", "E3006501",
                                   "E3006601", "E3006701", "E3006801"}});
  // The two adjustment sums draw on the same three lines but on different columns: the deductible
  // amounts here, the amounts to be repaid in the next call.
  krv_test::addTotalCases(cases, {"USt_30321", "USt_30371", "USt_30902", "E3008901", {"E3008701", "E3008801", "E3008803"}});
  krv_test::addTotalCases(cases, {"USt_30331", "USt_30381", "USt_30903", "E3008902", {"E3008702", "E3008802", "E3008804"}});
  expectRuleCases(cases);
  // In the last case the sum 5 equals the deductible 5 alone. If the repaid 3 were added or
  // subtracted, the parts would give 8 or 2 and the rule would fire.
  expectRuleCases({
      // The amounts to be repaid never enter the deductible sum and back.
      {"USt_30371", {{"E3008702", "5"}}, nullptr},
      {"USt_30381", {{"E3008701", "5"}}, nullptr},
      {"USt_30321", {{"E3008901", "5"}, {"E3008701", "5"}, {"E3008702", "3"}}, nullptr},
  });
}

TEST(InputTaxSums, TransferOfTheSumsIntoTheTaxComputation) {
  // The notCarried rule fires when the sum is given but its target field is empty, and reports at
  // the sum. The carriedWrongly rule needs both fields and reports at the target when they differ.
  struct Transfer {
    const char* notCarried;
    const char* carriedWrongly;
    const char* sum;
    const char* carried;
  };
  const Transfer transfers[] = {
      {"USt_30150", "USt_30240", "E3006901", "E3009901"},
      {"USt_30160", "USt_30250", "E3008901", "E3010001"},
      {"USt_30170", "USt_30260", "E3008902", "E3009701"},
  };
  std::vector<RuleCase> cases;
  for (const Transfer& t : transfers) {
    cases.push_back({t.notCarried, {{t.sum, "10"}}, t.sum});
    // 11 is the wrong amount for a sum of 10, but the field is filled, which is enough for this
    // rule. The difference belongs to carriedWrongly, so one mistake does not draw two findings.
    cases.push_back({t.notCarried, {{t.sum, "10"}, {t.carried, "11"}}, nullptr});
    cases.push_back({t.notCarried, {{t.carried, "10"}}, nullptr});
    // One cent of difference is already enough, so the comparison has no tolerance of that size.
    cases.push_back({t.carriedWrongly, {{t.sum, "10"}, {t.carried, "10.01"}}, t.carried});
    // 10 and 10.00 are equal because the values are compared as numbers, not as text.
    cases.push_back({t.carriedWrongly, {{t.sum, "10"}, {t.carried, "10.00"}}, nullptr});
    // Without a sum there is nothing to compare with; a missing sum is not treated as 0, which
    // would differ from 10.
    cases.push_back({t.carriedWrongly, {{t.carried, "10"}}, nullptr});
    // A formally faulty sum is no comparable number, so the rule stays quiet instead of reporting
    // the target field.
    cases.push_back({t.carriedWrongly, {{t.sum, "!"}, {t.carried, "10"}}, nullptr});
  }
  expectRuleCases(cases);
}

TEST(InputTaxAdjustmentHints, CircumstancesAndAmountsOfEachLine) {
  // Both rules of a line report at the statement: withoutAmounts because it stands there alone,
  // withoutStatement because it is the field that is missing.
  struct Line {
    const char* withoutAmounts;
    const char* withoutStatement;
    const char* statement;
    const char* deductible;
    const char* repaid;
  };
  const Line lines[] = {
      {"USt_30925", "USt_30926", "E3007601", "E3008701", "E3008702"},
      {"USt_30927", "USt_30928", "E3008501", "E3008801", "E3008802"},
      {"USt_30929", "USt_30930", "E3008601", "E3008803", "E3008804"},
  };
  std::vector<RuleCase> cases;
  for (const Line& l : lines) {
    cases.push_back({l.withoutAmounts, {{l.statement, "1"}}, l.statement});
    // A zero counts as a given amount: the rule asks whether a field is filled, not how large it
    // is. Either of the two amounts is enough.
    cases.push_back({l.withoutAmounts, {{l.statement, "1"}, {l.repaid, "0"}}, nullptr});
    cases.push_back({l.withoutAmounts, {{l.statement, "1"}, {l.deductible, "5"}}, nullptr});
    cases.push_back({l.withoutAmounts, {}, nullptr});
    // The same holds in this direction: an amount of 0 already demands the statement.
    cases.push_back({l.withoutStatement, {{l.deductible, "0"}}, l.statement});
    cases.push_back({l.withoutStatement, {{l.repaid, "5"}}, l.statement});
    cases.push_back({l.withoutStatement, {{l.repaid, "5"}, {l.statement, "1"}}, nullptr});
    cases.push_back({l.withoutStatement, {}, nullptr});
  }
  // Each line pairs only its own statement and amounts.
  cases.push_back({"USt_30925", {{"E3007601", "1"}, {"E3008801", "5"}}, "E3007601"});
  expectRuleCases(cases);
}

// The two rules mirror each other: USt_30931 asks for a reason once a circumstance is given,
// USt_30932 for a circumstance once a reason is given.
TEST(InputTaxAdjustmentHints, ChangedCircumstancesAndTheirReason) {
  std::vector<RuleCase> cases;
  for (const char* circumstance : {"E3007601", "E3008501", "E3008601"}) {
    // Whichever circumstance is filled, the finding points at the same field, E3007801, the first
    // of the four reasons tried below.
    cases.push_back({"USt_30931", {{circumstance, "1"}}, "E3007801"});
    cases.push_back({"USt_30932", {{circumstance, "1"}}, nullptr});
  }
  for (const char* reason : {"E3007801", "E3007802", "E3007803", "E3007901"}) {
    cases.push_back({"USt_30931", {{"E3008501", "1"}, {reason, "X"}}, nullptr});
    // The finding again goes to a fixed field, the circumstance E3007601, although the other two
    // would satisfy the rule as well.
    cases.push_back({"USt_30932", {{reason, "X"}}, "E3007601"});
    // The circumstance of the third line is enough, so reasons are not tied to a particular line.
    cases.push_back({"USt_30932", {{reason, "X"}, {"E3008601", "1"}}, nullptr});
  }
  cases.push_back({"USt_30931", {}, nullptr});
  cases.push_back({"USt_30932", {}, nullptr});
  expectRuleCases(cases);
}

// E3007901 asks for a statement such as E3008001 or E3008202, and the explanatory text E3008402
// alone does not meet that. E3008401 and E3008402 demand each other through USt_30935 and
// USt_30936. A value in E3002301 or E3002401 silences the rules in these cases, even a 0, since
// being filled is what counts.
TEST(InputTaxAdjustmentHints, ChangeOfUseOnlyOutsideTheSmallBusinessScheme) {
  std::vector<RuleCase> cases = {
      {"USt_30933", {{"E3007901", "X"}}, "E3008001"},
      {"USt_30933", {{"E3007901", "X"}, {"E3008402", "Gründe"}}, "E3008001"},
      {"USt_30933", {{"E3007901", "X"}, {"E3008202", "X"}}, nullptr},
      {"USt_30933", {{"E3007901", "X"}, {"E3002401", "100"}}, nullptr},
      {"USt_30934", {{"E3008001", "X"}}, "E3007901"},
      {"USt_30934", {{"E3008401", "X"}}, "E3007901"},
      {"USt_30934", {{"E3008001", "X"}, {"E3007901", "X"}}, nullptr},
      {"USt_30934", {{"E3008001", "X"}, {"E3002301", "0"}}, nullptr},
      {"USt_30935", {{"E3008401", "X"}}, "E3008402"},
      {"USt_30935", {{"E3008401", "X"}, {"E3008402", "Gründe"}}, nullptr},
      {"USt_30935", {{"E3008401", "X"}, {"E3002401", "1"}}, nullptr},
      {"USt_30936", {{"E3008402", "Gründe"}}, "E3008401"},
      {"USt_30936", {{"E3007901", "X"}, {"E3008402", "Gründe"}}, "E3008401"},
      {"USt_30936", {{"E3008402", "Gründe"}, {"E3008401", "X"}}, nullptr},
      {"USt_30936", {{"E3008402", "Gründe"}, {"E3002301", "5"}}, nullptr},
  };
  expectRuleCases(cases);
}
