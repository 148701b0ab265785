#pragma once
// Tables of cases for the rules of one form section: for each rule the data
// that make it fire and near misses that keep it quiet, run through the rule
// engine twice: over a small stand-in context, and over the runtime's rule
// context with the values in a run's data store.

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

// The three rules of a stated total S and its parts (each may be nullptr when
// its rule lies elsewhere): S differs from the exact sum of the parts, S is
// missing although a part is given, S is given without any part. All report
// at S.
struct Total {
  const char* differs;
  const char* missing;
  const char* alone;
  const char* total;
  std::vector<const char*> parts;
};
void addTotalCases(std::vector<RuleCase>& cases, const Total& t);

// A pairing rule: base and tax of one line are given together or not at all.
void addPairingCases(std::vector<RuleCase>& cases, const char* rule, const char* base, const char* tax,
                     const char* at);

// A rate rule: the tax of a line within one euro of the rate (in percent)
// times the base; the cases use a base of 1000.
void addRateCases(std::vector<RuleCase>& cases, const char* rule, const char* tax, const char* base, int percent);

// Runs every case (sections present as the fields of its data say, reference
// date 2023-03-01) and checks that the rule fires exactly once at the given
// field, with its number, kind and message, or not at all, on both contexts.
void expectRuleCases(const std::vector<RuleCase>& cases);

}  // namespace krv_test
