// Small businesses: entries a small business may not make, and the
// recognition of an incomplete return.

#include <gtest/gtest.h>

#include <vector>

#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

namespace {

// Expands a table of rules into small sets of field values and hands them to expectRuleCases
// together with the field each finding must be reported at, or null where the rule must stay
// silent. Each table row names fields that set its rule off beside a small business turnover and
// fields that must not. A separate test covers the rule on incomplete returns, which reports
// general entries that come without any tax base.
struct Exclusion {
  const char* rule;
  // Where the finding is reported, whichever excluded field caused it: E3002401 for some rules,
  // even when only E3002301 is given, and a field of the excluded entries for others.
  const char* at;
  std::vector<const char*> excluded;
  std::vector<const char*> allowed;  // fields of the same sections the rule leaves alone
};

const Exclusion kExclusions[] = {
    {"USt_30700",
     "E3002401",
     {"E3003303", "E3003304", "E3003405", "E3003406", "E3003505", "E3003506", "E3004401", "E3004402", "E3003703",
      "E3003704", "E3003803", "E3003804", "E3005001", "E3005002", "E3102901"},
     {"E3005301", "E3005901"}},
    {"USt_30705",
     "E3002401",
     {"E3006201", "E3006301", "E3006401", "E3006503", "E3006502", "E3006501", "E3006601", "E3006801"},
     {"E3006701"}},
    {"USt_30710", "E3007801", {"E3007801", "E3007802"}, {"E3007803"}},
    {"USt_30720", "E3002401", {"E3007901", "E3008001", "E3008202", "E3008401", "E3008402"}, {}},
    {"USt_30725", "E3002401", {"E3008701", "E3008801", "E3008803", "E3008901"}, {"E3008702"}},
    {"USt_30730", "E3002401", {"E3010001", "E3010602"}, {"E3009701"}},
    {"USt_30735",
     "E3002401",
     {"E3103801", "E3103901", "E3103902", "E3104001", "E3104101", "E3104201", "E3104901", "E3104902"},
     {"E3103301", "E3104401", "E3104601"}},
    {"USt_30740", "E3105201", {"E3105201"}, {"E3105301"}},
    {"USt_30745", "E3105301", {"E3105301"}, {"E3105201"}},
    {"USt_30755", "E3106001", {"E3106001"}, {"E3106101"}},
    {"USt_30760", "E3002401", {"E3201101", "E3201902"}, {}},
};

}  // namespace

TEST(SmallBusinesses, EntriesASmallBusinessMayNotMake) {
  std::vector<RuleCase> cases;
  for (const Exclusion& e : kExclusions) {
    for (const char* field : e.excluded) {
      // A turnover of zero already counts as given. The next case shows that E3002301 does the
      // same on its own, with the finding at an unchanged place.
      cases.push_back({e.rule, {{"E3002401", "0"}, {field, "1"}}, e.at});
      cases.push_back({e.rule, {{"E3002301", "15000"}, {field, "1"}}, e.at});
      // Without either turnover field the same entry is allowed.
      cases.push_back({e.rule, {{field, "1"}}, nullptr});
    }
    // The turnover is given here too, so the silence comes from the field and not from a missing
    // precondition.
    for (const char* field : e.allowed) cases.push_back({e.rule, {{"E3002401", "100"}, {field, "1"}}, nullptr});
    cases.push_back({e.rule, {{"E3002401", "100"}}, nullptr});
  }
  expectRuleCases(cases);
}

TEST(SmallBusinesses, IncompleteReturnWithoutAnyTaxBase) {
  const char* rule = "USt_30449";
  // Only both E3011101 and E3011401 given as zero silence the rule. One zero alone is not enough,
  // and neither is a pair with 5 or -5 in it. Those pairs come without E3002203, so the two fields
  // count as entries themselves.
  std::vector<RuleCase> cases = {
      {rule, {{"E3002203", "1"}}, "E3002301"},
      {rule, {{"E3002203", "1"}, {"E3011101", "0"}, {"E3011401", "0"}}, nullptr},
      {rule, {{"E3002203", "1"}, {"E3011101", "0"}}, "E3002301"},
      {rule, {{"E3002203", "1"}, {"E3011401", "0.00"}}, "E3002301"},
      {rule, {{"E3011101", "5"}, {"E3011401", "0"}}, "E3002301"},
      {rule, {{"E3011101", "0"}, {"E3011401", "-5"}}, "E3002301"},
      {rule, {{"E3000901", "Firma"}}, nullptr},
      {rule, {}, nullptr},
  };
  // Each of these is enough alone to make the return incomplete, unlike E3000901 in the cases
  // above.
  const char* general[] = {"E3000601", "E3001701", "E3001401", "E3001402", "E3001501",
                           "E3001801", "E3002201", "E3002203"};
  for (const char* field : general) cases.push_back({rule, {{field, "1"}}, "E3002301"});
  const char* taxBases[] = {"E3002301", "E3003303", "E3005801", "E3006701", "E3007001", "E3007301", "E3008902",
                            "E3010501", "E3100901", "E3101801", "E3102504", "E3102805", "E3103501", "E3104201",
                            "E3104902", "E3105301", "E3106101", "E3201101", "E3202002", "E3201901"};
  // One tax base of any kind silences the rule. E3002203 stays in the case because an empty return
  // would be silent anyway.
  for (const char* field : taxBases) cases.push_back({rule, {{"E3002203", "1"}, {field, "1"}}, nullptr});
  expectRuleCases(cases);
}
