#pragma once
// Tables of cases for the rules of one form section: for each rule the data
// that make it fire and near misses that keep it quiet, run through the rule
// engine over a small execution context.

#include <string>
#include <utility>
#include <vector>

namespace krv_test {

struct RuleCase {
  const char* rule;
  // Field (or "field#occurrence") and its value; the value "!" marks the
  // instance as formally faulty.
  std::vector<std::pair<std::string, std::string>> data;
  // The field of the one expected finding; nullptr when the rule stays quiet.
  const char* at;
};

// Runs every case (sections present as the fields of its data say, reference
// date 2023-03-01) and checks that the rule fires exactly once at the given
// field, with its number, kind and message, or not at all.
void expectRuleCases(const std::vector<RuleCase>& cases);

}  // namespace krv_test
