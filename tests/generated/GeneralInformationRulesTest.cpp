// General information of the return: name and address, residence abroad,
// duration of the business, kind of tax calculation, further details.

#include <gtest/gtest.h>

#include <vector>

#include "FakeRuleContext.h"
#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

// Each case names a rule, the filled fields and the field the finding must be on, with nullptr for
// no finding. The finding can sit on a field other than the filled one: USt_30095 reports E3001403
// also when only E3001404 is given. USt_30675 wants E3001101 and E3001201 together, and its last
// case shows that E3001205 does not replace E3001201.
TEST(GeneralInformation, NameAndAddress) {
  expectRuleCases({
      {"USt_30096", {{"E3001101", "Weg"}}, "E3000901"},
      {"USt_30096", {{"E3000901", "Firma"}}, nullptr},
      {"USt_30096", {}, nullptr},  // the name is required only with the main form
      {"USt_30094", {{"E3000901", "Firma"}}, "E3001101"},
      {"USt_30094", {{"E3001403", "12345"}, {"E3001404", "99"}}, nullptr},
      {"USt_30094", {{"E3001201", "12345 Ort"}}, nullptr},
      {"USt_30095", {{"E3001404", "99"}}, "E3001403"},
      {"USt_30095", {{"E3001403", "12345"}}, "E3001403"},
      {"USt_30095", {{"E3001403", "12345"}, {"E3001404", "99"}}, nullptr},
      {"USt_30095", {}, nullptr},
      {"USt_30092", {{"E3001204", "a"}}, "E3001203"},
      {"USt_30092", {{"E3001204", "a"}, {"E3001203", "5"}}, nullptr},
      {"USt_30097", {{"E3001101", "Weg"}}, "E3001203"},
      {"USt_30097", {{"E3001101", "Weg"}, {"E3001203", "5"}}, nullptr},
      {"USt_30097", {{"E3001203", "5"}}, nullptr},
      {"USt_30675", {{"E3001101", "Weg"}}, "E3001101"},
      {"USt_30675", {{"E3001201", "12345 Ort"}}, "E3001101"},
      {"USt_30675", {{"E3001203", "5"}}, nullptr},
      {"USt_30675", {{"E3001101", "Weg"}, {"E3001201", "12345 Ort"}}, nullptr},
      {"USt_30675", {{"E3001205", "x"}, {"E3001101", "Weg"}}, "E3001101"},
  });
}

// The two rules cover the two directions of one condition: E3001402 without E3201001, and the
// reverse. Both report on E3001402, and both stay silent when the two fields are filled or empty
// together.
TEST(GeneralInformation, ResidenceAbroadAgainstAnnexUN) {
  expectRuleCases({
      {"USt_30087", {{"E3001402", "1"}}, "E3001402"},
      {"USt_30087", {{"E3001402", "1"}, {"E3201001", "x"}}, nullptr},
      {"USt_30087", {}, nullptr},
      {"USt_30088", {{"E3201001", "x"}}, "E3001402"},
      {"USt_30088", {{"E3201001", "x"}, {"E3001402", "1"}}, nullptr},
      {"USt_30088", {}, nullptr},
  });
}

TEST(GeneralInformation, DurationOfTheBusiness) {
  expectRuleCases({
      {"USt_30081", {{"E3001401", "01.01-30.06"}, {"E3001501", "01.07-31.12"}}, nullptr},
      {"USt_30081", {{"E3001401", "01.01-30.06"}, {"E3001501", "30.06-31.12"}}, nullptr},
      {"USt_30081", {{"E3001401", "01.01-30.06"}, {"E3001501", "15.06-31.12"}}, "E3001501"},
      {"USt_30081", {{"E3001501", "15.06-31.12"}}, nullptr},
      {"USt_30086", {{"E3001501", "01.07-31.12"}}, "E3001501"},
      {"USt_30086", {{"E3001501", "01.07-31.12"}, {"E3001401", "01.01-30.06"}}, nullptr},
      {"USt_30676", {{"E3001401", "01.01-31.12"}}, "E3001401"},
      {"USt_30676", {{"E3001401", "02.01-31.12"}}, nullptr},
      {"USt_30676", {{"E3001401", "01.01-30.12"}}, nullptr},
      {"USt_30676", {{"E3001501", "01.01-31.12"}}, nullptr},
  });
}

// Drives the engine directly because every case needs its own reference date on the context.
TEST(GeneralInformation, UnfinishedYearHintFollowsTheReferenceDate) {
  struct Case {
    boost::gregorian::date today;
    const char* period;
    bool fires;
  };
  // The hint is due while the reference date lies before the end of 2022, an earlier year
  // included. Either of the two period fields is enough to silence it.
  const Case cases[] = {
      {boost::gregorian::date(2022, 11, 30), nullptr, true},
      {boost::gregorian::date(2021, 1, 1), nullptr, true},
      {boost::gregorian::date(2023, 1, 1), nullptr, false},
      {boost::gregorian::date(2022, 11, 30), "E3001501", false},
      {boost::gregorian::date(2022, 11, 30), "E3001401", false},
  };
  const olva_q71_2022::rules::RuleEngine<krv_test::FakeRuleContext> engine;
  const auto* rule = olva_q71_2022::rules::findRule("USt_30089");
  for (const auto& c : cases) {
    // A new context for each case, so findings of an earlier one are not counted again.
    krv_test::FakeRuleContext ctx;
    ctx.todayDate = c.today;
    // The rule also depends on this section, as the last part of the test shows.
    ctx.sections = {"USt2A"};
    if (c.period) ctx.values[c.period] = "01.01-30.06";
    const int indices[] = {0};
    // runRule takes the position in the rule table. The subtraction gives it only because findRule
    // returns a pointer into that same table.
    engine.runRule(ctx, static_cast<std::size_t>(rule - olva_q71_2022::rules::ruleTable().rules.data()), indices);
    // Has to be an ASSERT: on a wrong count it leaves the test before findings[0] is read.
    ASSERT_EQ(ctx.findings.size(), c.fires ? 1u : 0u) << c.today.year() << (c.period ? c.period : "");
    if (c.fires) {
      EXPECT_EQ(ctx.findings[0].field, "E3001401");
      EXPECT_EQ(ctx.findings[0].kind, 1);
    }
  }
  // Without the main form the hint is not given.
  krv_test::FakeRuleContext ctx;
  // The same date as in the first case that fires, with no period either, so the silence can only
  // come from the absent section.
  ctx.todayDate = boost::gregorian::date(2022, 11, 30);
  const int indices[] = {0};
  engine.runRule(ctx, static_cast<std::size_t>(rule - olva_q71_2022::rules::ruleTable().rules.data()), indices);
  EXPECT_TRUE(ctx.findings.empty());
}

// USt_30093 is satisfied by any one of E3002203, E3002401 and E3002301, and a "0" counts as
// filled. USt_30917 wants E3002201 and E3002202 both filled or both empty, and reports on E3002201
// whichever of them is absent.
TEST(GeneralInformation, KindOfTaxCalculationAndFurtherDetails) {
  expectRuleCases({
      {"USt_30093", {{"E3000901", "Firma"}}, "E3002203"},
      {"USt_30093", {{"E3002203", "1"}}, nullptr},
      {"USt_30093", {{"E3002401", "100"}}, nullptr},
      {"USt_30093", {{"E3002301", "0"}}, nullptr},
      {"USt_30917", {{"E3002201", "1"}}, "E3002201"},
      {"USt_30917", {{"E3002202", "Angaben"}}, "E3002201"},
      {"USt_30917", {{"E3002201", "1"}, {"E3002202", "Angaben"}}, nullptr},
      {"USt_30917", {}, nullptr},
  });
}
