// Supplementary information on turnovers: the distance-sales thresholds of
// lines 108 and 109 and the transfer of a business as a whole.

#include <gtest/gtest.h>

#include <string>

#include "RuleCases.h"
#include "generated/rules/RuleTable.h"

using krv_test::expectRuleCases;

// Feeds turnover rules with field values at and just past their limits and names the field each
// finding must appear at, null meaning none. The threshold rules let 10000 pass and report 10001,
// for E3105101 and E3105102 separately, and a further rule fires when both fields hold amounts
// other than zero. The hints on E3105101 apply below that threshold and compare it with turnovers
// entered elsewhere, where a faulty value, written as "!", silences them. The last tests cover a
// pure presence rule and the end of a message.
TEST(SupplementaryTurnovers, ThresholdOfTenThousandIsStrict) {
  expectRuleCases({
      {"USt_30809", {{"E3105101", "10000"}}, nullptr},
      {"USt_30809", {{"E3105101", "10001"}}, "E3105101"},
      {"USt_30809", {{"E3105101", "-20000"}}, nullptr},
      {"USt_30809", {}, nullptr},
      {"USt_30812", {{"E3105102", "10000"}}, nullptr},
      {"USt_30812", {{"E3105102", "10001"}}, "E3105102"},
      {"USt_30813", {{"E3105101", "5"}, {"E3105102", "7"}}, "E3105101"},
      {"USt_30813", {{"E3105101", "-5"}, {"E3105102", "7"}}, "E3105101"},
      {"USt_30813", {{"E3105101", "0"}, {"E3105102", "7"}}, nullptr},
      {"USt_30813", {{"E3105101", "5"}, {"E3105102", "0"}}, nullptr},
      {"USt_30813", {{"E3105101", "5"}}, nullptr},
  });
}

// USt_30810 stops where USt_30809 starts: 10000 is reported, 10001 is not. Turnovers of 300 and
// 200 cover 500, while 300 and 199 do not. Once E3002301 is given, USt_30811 takes over and
// compares with E3002401, where a missing amount does not cover 500 but an equal one does.
TEST(SupplementaryTurnovers, HintsWhenLine108IsNotCovered) {
  expectRuleCases({
      {"USt_30810", {{"E3105101", "10000"}}, "E3105101"},
      {"USt_30810", {{"E3105101", "10001"}}, nullptr},
      {"USt_30810", {{"E3105101", "0"}}, nullptr},
      {"USt_30810", {{"E3105101", "500"}, {"E3003303", "300"}, {"E3003505", "200"}}, nullptr},
      {"USt_30810", {{"E3105101", "500"}, {"E3003303", "300"}, {"E3003505", "199"}}, "E3105101"},
      {"USt_30810", {{"E3105101", "500"}, {"E3003303", "!"}}, nullptr},
      {"USt_30810", {{"E3105101", "500"}, {"E3002301", "1"}}, nullptr},
      {"USt_30811", {{"E3105101", "500"}, {"E3002401", "499"}}, "E3105101"},
      {"USt_30811", {{"E3105101", "500"}, {"E3002401", "500"}}, nullptr},
      {"USt_30811", {{"E3105101", "500"}, {"E3002301", "5000"}}, "E3105101"},
      {"USt_30811", {{"E3105101", "500"}, {"E3002301", "5000"}, {"E3002401", "!"}}, nullptr},
      {"USt_30811", {{"E3105101", "500"}}, nullptr},
      {"USt_30811", {{"E3105101", "10001"}, {"E3002401", "1"}}, nullptr},
      {"USt_30811", {{"E3105101", "-5"}, {"E3002401", "-6"}}, "E3105101"},
  });
}

// Presence alone counts, so a zero is reported like any other amount.
TEST(SupplementaryTurnovers, TransferOfABusinessAsAWhole) {
  expectRuleCases({
      {"USt_30807", {{"E3105602", "0"}}, "E3105602"},
      {"USt_30807", {{"E3105602", "250000"}}, "E3105602"},
      {"USt_30807", {}, nullptr},
  });
}

TEST(SupplementaryTurnovers, DistanceSalesMessageEndsWithTheWebAddress) {
  const std::string message = olva_q71_2022::rules::findRule("USt_30809")->message;
  const std::string end = "(www.bzst.de).";
  // For a shorter message the unsigned difference below would wrap and substr would throw.
  ASSERT_GE(message.size(), end.size());
  EXPECT_EQ(message.substr(message.size() - end.size()), end);
}
