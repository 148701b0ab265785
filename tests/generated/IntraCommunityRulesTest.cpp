// Intra-community acquisitions and triangular transactions: pairings, rates
// and the section sums.

#include <gtest/gtest.h>

#include <vector>

#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

TEST(IntraCommunityAcquisitions, PairingsRatesAndSum) {
  std::vector<RuleCase> cases;
  // In these two pairs the field named last is the first of the pair; in the two pairs after them
  // it is the second, the tax amount.
  krv_test::addPairingCases(cases, "USt_30115", "E3101303", "E3101304", "E3101303");
  krv_test::addPairingCases(cases, "USt_30120", "E3101401", "E3101402", "E3101401");
  krv_test::addPairingCases(cases, "USt_30669", "E3100902", "E3100903", "E3100903");
  krv_test::addPairingCases(cases, "USt_30670", "E3101301", "E3101302", "E3101302");
  // The rate helper takes the tax amount first and its base second, the reverse of the order in
  // the pairing calls.
  krv_test::addRateCases(cases, "USt_30656", "E3100903", "E3100902", 19);
  krv_test::addRateCases(cases, "USt_30658", "E3101302", "E3101301", 7);
  // The parts are the tax amounts. The bases E3100902 and E3101301 are left out, which the last
  // two cases below rely on.
  krv_test::addTotalCases(cases, {"USt_30342", "USt_30392", "USt_30800", "E3101501",
                                  {"E3100903", "E3101302", "E3101304", "E3101402"}});
  expectRuleCases(cases);
  // 19 percent of 1234 is 234.46: a tax of 235.46 is exactly 1.00 off and passes, 235.47 fires. 7
  // percent of 100 is 7, so 5.99 and 8.01 are both 1.01 off. Against the sum, 60.00 and 40.00 give
  // 100.00, and 99.99 is already wrong.
  expectRuleCases({
      {"USt_30656", {{"E3100902", "1234"}, {"E3100903", "235.46"}}, nullptr},
      {"USt_30656", {{"E3100902", "1234"}, {"E3100903", "235.47"}}, "E3100903"},
      {"USt_30658", {{"E3101301", "100"}, {"E3101302", "5.99"}}, "E3101302"},
      {"USt_30658", {{"E3101301", "100"}, {"E3101302", "8.01"}}, "E3101302"},
      {"USt_30342", {{"E3101501", "99.99"}, {"E3100903", "60.00"}, {"E3101302", "40.00"}}, "E3101501"},
      {"USt_30392", {{"E3100902", "1000"}}, nullptr},
      {"USt_30800", {{"E3101501", "1"}, {"E3100902", "1000"}}, "E3101501"},
  });
}

TEST(IntraCommunityTriangularTransactions, PairingsRatesAndSum) {
  std::vector<RuleCase> cases;
  krv_test::addPairingCases(cases, "USt_30125", "E3102303", "E3102304", "E3102303");
  krv_test::addPairingCases(cases, "USt_30671", "E3101701", "E3101702", "E3101702");
  krv_test::addPairingCases(cases, "USt_30672", "E3102301", "E3102302", "E3102302");
  krv_test::addRateCases(cases, "USt_30660", "E3101702", "E3101701", 19);
  krv_test::addRateCases(cases, "USt_30661", "E3102302", "E3102301", 7);
  // This sum has three parts, again without the bases E3101701 and E3102301.
  krv_test::addTotalCases(cases,
                          {"USt_30356", "USt_30406", "USt_30802", "E3102401", {"E3101702", "E3102302", "E3102304"}});
  expectRuleCases(cases);
}
