// Turnovers at the general and the reduced rate and the tax owed on removal
// from a tax warehouse: rate rules, pairing rules and the total of line 90.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

namespace {

// Tests the rules that compare a tax with its base, require both entries of a line together, and
// compare a total with its parts. The tests collect cases in a vector, from the line table or
// through the shared pairing and total helpers, and expectRuleCases then runs the whole vector.
// Cases written out by hand add what the tables do not show: cents, signs, zeros and neighbouring
// fields that must not count. A null in the last place of a case means that no finding is
// expected.
struct Line {
  const char* rateRule;
  const char* pairingRule;
  const char* base;
  const char* tax;
  // Taxes on a base of 1000: exact, accepted at the tolerance, reported beyond it.
  const char* exact;
  const char* accepted[2];
  const char* reported[2];
};

// The first three lines are taxed at 19 percent and the last three at 7, so a base of 1000 gives
// 190 or 70, and one euro either way is still accepted. Amounts appear with and without decimals
// because both forms must be read as the same number.
const Line kLines[] = {
    {"USt_30639", "USt_30649", "E3003303", "E3003304", "190.00", {"191.00", "189.00"}, {"191.01", "188.99"}},
    {"USt_30640", "USt_30650", "E3003405", "E3003406", "190", {"191", "189"}, {"191.01", "188.99"}},
    {"USt_30641", "USt_30651", "E3003505", "E3003506", "190", {"191", "189"}, {"191.01", "188.99"}},
    {"USt_30642", "USt_30652", "E3004401", "E3004402", "70.00", {"71.00", "69.00"}, {"71.01", "68.99"}},
    {"USt_30643", "USt_30653", "E3003703", "E3003704", "70", {"71", "69"}, {"71.01", "68.99"}},
    {"USt_30644", "USt_30654", "E3003803", "E3003804", "70", {"71", "69"}, {"71.01", "68.99"}},
};

}  // namespace

TEST(TurnoversGeneralAndReducedRate, TaxWithinOneEuroOfRateTimesBase) {
  std::vector<RuleCase> cases;
  for (const Line& l : kLines) {
    cases.push_back({l.rateRule, {{l.base, "1000"}, {l.tax, l.exact}}, nullptr});
    for (const char* tax : l.accepted) cases.push_back({l.rateRule, {{l.base, "1000"}, {l.tax, tax}}, nullptr});
    for (const char* tax : l.reported) cases.push_back({l.rateRule, {{l.base, "1000"}, {l.tax, tax}}, l.tax});
    // With only one of the two fields given the rate rule stays silent; the missing partner is the
    // business of the pairing rule.
    cases.push_back({l.rateRule, {{l.base, "1000"}}, nullptr});
    cases.push_back({l.rateRule, {{l.tax, "5"}}, nullptr});
    cases.push_back({l.rateRule, {{l.base, "0"}, {l.tax, "0.00"}}, nullptr});
    // A base of 100 gives 19 or 7, both more than one euro away from zero, so this single case
    // fits all lines.
    cases.push_back({l.rateRule, {{l.base, "100"}, {l.tax, "0.00"}}, l.tax});
  }
  // The product keeps its cents: 999 at 7 percent is 69.93.
  cases.push_back({"USt_30642", {{"E3004401", "999"}, {"E3004402", "70.93"}}, nullptr});
  // One cent past 69.93 plus 1.00. A product rounded to 70 would accept this tax, so the case
  // shows that the cents are kept.
  cases.push_back({"USt_30642", {{"E3004401", "999"}, {"E3004402", "70.94"}}, "E3004402"});
  expectRuleCases(cases);
}

TEST(TurnoversGeneralAndReducedRate, BaseAndTaxOfOneLineGoTogether) {
  std::vector<RuleCase> cases;
  // The last argument is the field the finding is expected at. These rules report at the tax, the
  // pairing rules of the other tests at the base.
  for (const Line& l : kLines) krv_test::addPairingCases(cases, l.pairingRule, l.base, l.tax, l.tax);
  // Every rule pairs only its own line.
  cases.push_back({"USt_30650", {{"E3003303", "1000"}, {"E3003406", "190"}}, "E3003406"});
  // In the case above, the base belongs to the line of USt_30649 and the tax to that of USt_30650,
  // so the tax has no base of its own and is reported.
  expectRuleCases(cases);
}

TEST(TaxWarehouseRemoval, PairingAndTheTotalOfItsSinglePart) {
  std::vector<RuleCase> cases;
  krv_test::addPairingCases(cases, "USt_30131", "E3102804", "E3102805", "E3102804");
  // The three rules divide the work: the first reports a total that differs from its parts, the
  // second parts without a total, the third a total without parts. All of them report at the
  // total, which follows the rule names; the list holds the parts.
  krv_test::addTotalCases(cases, {"USt_30354", "USt_30404", "USt_30801", "E3102904", {"E3102805"}});
  expectRuleCases(cases);
  // Totals have no tolerance, so one cent is reported. The base E3102804 is no part: it neither
  // changes the sum, nor calls for a total, nor justifies one. A total of 0 still counts as given
  // and needs a part.
  expectRuleCases({
      {"USt_30354", {{"E3102904", "100.00"}, {"E3102805", "100.01"}}, "E3102904"},
      {"USt_30354", {{"E3102904", "100.00"}, {"E3102805", "100"}}, nullptr},
      {"USt_30354", {{"E3102904", "19"}, {"E3102805", "19"}, {"E3102804", "100"}}, nullptr},
      {"USt_30354", {{"E3102904", "19"}}, nullptr},
      {"USt_30404", {{"E3102805", "19"}}, "E3102904"},
      {"USt_30404", {{"E3102805", "19"}, {"E3102904", "19"}}, nullptr},
      {"USt_30404", {{"E3102804", "100"}}, nullptr},
      {"USt_30801", {{"E3102904", "0"}}, "E3102904"},
      {"USt_30801", {{"E3102904", "19"}, {"E3102804", "100"}}, "E3102904"},
      {"USt_30801", {{"E3102904", "19"}, {"E3102805", "19"}}, nullptr},
  });
}

TEST(TurnoversOtherRates, PairingRulesReportAtTheBase) {
  std::vector<RuleCase> cases;
  krv_test::addPairingCases(cases, "USt_30091", "E3005001", "E3005002", "E3005001");
  krv_test::addPairingCases(cases, "USt_30101", "E3005301", "E3005302", "E3005301");
  krv_test::addPairingCases(cases, "USt_30113", "E3005701", "E3005702", "E3005701");
  expectRuleCases(cases);
}

TEST(TurnoversOtherRates, HintOnAZeroTaxBesideABase) {
  // The base may have either sign but must not be zero, and the tax must be given as zero: 500
  // with 0.00 is reported, 500 with 0.01 is not.
  expectRuleCases({
      {"USt_30916", {{"E3005001", "500"}, {"E3005002", "0.00"}}, "E3005001"},
      {"USt_30916", {{"E3005001", "-500"}, {"E3005002", "0"}}, "E3005001"},
      {"USt_30916", {{"E3005001", "0"}, {"E3005002", "0.00"}}, nullptr},
      {"USt_30916", {{"E3005001", "500"}, {"E3005002", "0.01"}}, nullptr},
      // Only a tax of exactly zero: a negative tax is no case for the hint.
      {"USt_30916", {{"E3005001", "500"}, {"E3005002", "-0.01"}}, nullptr},
      {"USt_30916", {{"E3005001", "-500"}, {"E3005002", "-35.00"}}, nullptr},
      {"USt_30916", {{"E3005002", "0.00"}}, nullptr},
  });
}

TEST(TurnoverTaxTotal, TotalOfTheTwelveTaxAmountsAndItsTransfer) {
  std::vector<RuleCase> cases;
  // All twelve parts are taxes. A new tax line that enters the sum has to be added here, or its
  // part in the total goes untested.
  krv_test::addTotalCases(cases, {"USt_30314", "USt_30364", "USt_30900", "E3006001",
                                  {"E3003304", "E3003406", "E3003506", "E3004402", "E3003704", "E3003804",
                                   "E3005002", "E3005302", "E3005102", "E3005702", "E3102901", "E3005901"}});
  expectRuleCases(cases);
  // 1000.50 and 234.06 make 1234.56, so that total passes with ten parts missing, and a total one
  // cent higher is reported.
  expectRuleCases({
      // Bases take no part in the total.
      {"USt_30364", {{"E3003303", "1000"}}, nullptr},
      {"USt_30314", {{"E3006001", "1234.56"}, {"E3003304", "1000.50"}, {"E3102901", "234.06"}}, nullptr},
      {"USt_30314", {{"E3006001", "1234.57"}, {"E3003304", "1000.50"}, {"E3102901", "234.06"}}, "E3006001"},
  });
}

TEST(TaxFreeTurnovers, TotalsOfTheFurtherAndTheNonTotalTurnovers) {
  std::vector<RuleCase> cases;
  krv_test::addTotalCases(cases, {"USt_30345", "USt_30415", "USt_30804", "E3104201",
                                  {"E3103801", "E3103902", "E3104001", "E3104101"}});
  krv_test::addTotalCases(cases, {"USt_30346", "USt_30416", "USt_30805", "E3104601", {"E3104401", "E3104502"}});
  expectRuleCases(cases);
  // 600, 0 and 400 make 1000. E3104101 is missing and adds nothing, so 1000 passes and 1001 is
  // reported.
  expectRuleCases({
      {"USt_30345", {{"E3104201", "1000"}, {"E3103801", "600"}, {"E3103902", "0"}, {"E3104001", "400"}}, nullptr},
      {"USt_30345", {{"E3104201", "1001"}, {"E3103801", "600"}, {"E3103902", "0"}, {"E3104001", "400"}}, "E3104201"},
      // A description without an amount is no part.
      {"USt_30804", {{"E3104201", "0"}, {"E3103901", "Art"}}, "E3104201"},
  });
}

TEST(ReverseChargeTurnovers, PairingRulesAndTheTotalOfTheTaxes) {
  std::vector<RuleCase> cases;
  krv_test::addPairingCases(cases, "USt_30137", "E3102205", "E3102206", "E3102205");
  krv_test::addPairingCases(cases, "USt_30139", "E3102307", "E3102308", "E3102307");
  krv_test::addPairingCases(cases, "USt_30147", "E3102503", "E3102504", "E3102503");
  krv_test::addTotalCases(cases,
                          {"USt_30358", "USt_30408", "USt_30803", "E3102601", {"E3102206", "E3102308", "E3102504"}});
  expectRuleCases(cases);
  // 100.00 and 50.00 make 150.00 although the third tax is missing. The bases E3102205 and
  // E3102307 do not count: they call for no total under USt_30408 and are no source for one under
  // USt_30803.
  expectRuleCases({
      {"USt_30358", {{"E3102601", "150.00"}, {"E3102206", "100.00"}, {"E3102308", "50.00"}}, nullptr},
      {"USt_30358", {{"E3102601", "150.01"}, {"E3102206", "100.00"}, {"E3102308", "50.00"}}, "E3102601"},
      {"USt_30803", {{"E3102601", "1"}, {"E3102205", "100"}}, "E3102601"},
      {"USt_30408", {{"E3102205", "100"}, {"E3102307", "100"}}, nullptr},
  });
}
