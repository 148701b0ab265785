// Transfers of the section totals into the tax computation: for every line
// the rules "not transferred" (A), "transferred wrongly" (B) and "entered
// without source" (C), whichever section their rule path lies in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

namespace {

struct Transfer {
  const char* target;
  const char* source;
  const char* notTransferred;
  const char* notTransferredAt;
  const char* wrong;
  const char* withoutSource;
  const char* withoutSourceAt;
};

// A reports at T where its rule path lies in the tax computation, at S where
// it lies in the source section; so does the C rule of annex UN.
const Transfer kTransfers[] = {
    {"E3009201", "E3006001", "USt_30142", "E3006001", "USt_30232", "USt_30452", "E3009201"},
    {"E3009401", "E3101501", "USt_30180", "E3009401", "USt_30270", "USt_30490", "E3009401"},
    {"E3009602", "E3102904", "USt_30193", "E3009602", "USt_30311", "USt_30540", "E3009602"},
    {"E3009501", "E3102401", "USt_30190", "E3009501", "USt_30280", "USt_30500", "E3009501"},
    {"E3009502", "E3102601", "USt_30146", "E3009502", "USt_30283", "USt_30503", "E3009502"},
    {"E3009901", "E3006901", "USt_30150", "E3006901", "USt_30240", "USt_30460", "E3009901"},
    {"E3010001", "E3008901", "USt_30160", "E3008901", "USt_30250", "USt_30470", "E3010001"},
    {"E3009701", "E3008902", "USt_30170", "E3008902", "USt_30260", "USt_30480", "E3009701"},
    {"E3010602", "E3202102", "USt_30225", "E3010602", "USt_30313", "USt_30545_UN", "E3202102"},
};

}  // namespace

TEST(TaxComputationTransfers, EachLineHasExactlyOneRuleForEachMismatch) {
  std::vector<RuleCase> cases;
  for (const Transfer& t : kTransfers) {
    const std::string s = t.source;
    const std::string tg = t.target;
    for (const char* rule : {t.notTransferred, t.wrong, t.withoutSource}) {
      const bool a = rule == t.notTransferred;
      const bool b = rule == t.wrong;
      const char* atA = a ? t.notTransferredAt : nullptr;
      const char* atB = b ? t.target : nullptr;
      const char* atC = (!a && !b) ? t.withoutSourceAt : nullptr;
      cases.push_back({rule, {}, nullptr});
      cases.push_back({rule, {{s, "100.00"}}, atA});
      cases.push_back({rule, {{s, "0"}}, atA});  // a zero total counts as given
      cases.push_back({rule, {{tg, "100.00"}}, atC});
      cases.push_back({rule, {{s, "100.00"}, {tg, "100"}}, nullptr});
      cases.push_back({rule, {{s, "100.00"}, {tg, "100.01"}}, atB});  // no tolerance
      cases.push_back({rule, {{s, "-5"}, {tg, "5"}}, atB});
      // A formally faulty field is neither given nor empty.
      cases.push_back({rule, {{s, "!"}}, nullptr});
      cases.push_back({rule, {{tg, "!"}}, nullptr});
      cases.push_back({rule, {{s, "!"}, {tg, "1"}}, nullptr});
    }
  }
  expectRuleCases(cases);
}
