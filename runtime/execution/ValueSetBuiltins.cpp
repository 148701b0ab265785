/*
 * Answers membership of a value in a set and equality of two records as a LogicValue, where
 * LOGIC_TRUE_EMPTY marks a yes that met something unfilled. A value without content gets
 * LOGIC_FALSE from the "in" and the "not in" tests alike, so neither may be replaced by negating
 * the other. For records, pairsMatch compares texts and then numbers, and recordsEqual draws the
 * answer from flags both passes share.
 */
#include "runtime/execution/ValueSetBuiltins.h"

#include <algorithm>

namespace dravelrules_51_0 {

namespace {

// Compares the pairs of two sequences; counts the pairs unfilled on both sides.
template <class Pair, class Equal>
bool pairsMatch(const std::vector<Pair>& a, const std::vector<Pair>& b, Equal equal, bool& anyFilled,
                bool& anyUnfilled) {
  // Also keeps b[i] within bounds below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool filledA = a[i].second;
    const bool filledB = b[i].second;
    // The values of a pair unfilled on both sides are not compared, so leftovers there cannot
    // matter.
    if (!filledA && !filledB) {
      anyUnfilled = true;
      continue;
    }
    if (filledA != filledB || !equal(a[i].first, b[i].first)) return false;
    anyFilled = true;
  }
  return true;
}

}  // namespace

LogicValue numberIn(const std::string& valueText, const KRVNumberSet& set) {
  if (valueText.empty()) return LOGIC_FALSE;
  const RationalNumber number(valueText);
  const bool found = std::any_of(set.begin(), set.end(), [&](const KRVRationalNumber& element) {
    return element.getRationalNumber() == number && !element.isAbsent() && !element.isEmpty();
  });
  return found ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue numberNotIn(const std::string& valueText, const KRVNumberSet& set) {
  if (valueText.empty()) return LOGIC_FALSE;
  const RationalNumber number(valueText);
  bool marked = false;
  for (const KRVRationalNumber& element : set) {
    if (element.isAbsent()) return LOGIC_FALSE;
    if (element.isEmpty()) {
      // Only noted, since a later element may still be equal or absent and turn the answer to
      // LOGIC_FALSE.
      marked = true;
    } else if (element.getRationalNumber() == number) {
      return LOGIC_FALSE;
    }
  }
  return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

LogicValue stringIn(const KRVString& value, const KRVStringSet& set) {
  if (!value.hasValue()) return LOGIC_FALSE;
  return set.count(value) != 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue stringIn(const KRVString& value, const std::set<std::string>& set) {
  if (!value.hasValue()) return LOGIC_FALSE;
  return set.count(value.getText()) != 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue stringNotIn(const KRVString& value, const KRVStringSet& set) {
  if (!value.hasValue() || set.count(value) != 0) return LOGIC_FALSE;
  for (const KRVString& element : set) {
    if (element.isAbsent()) return LOGIC_FALSE;
    // Can answer at once, unlike numberNotIn, because the lookup above has already ruled out an
    // equal element.
    if (element.isEmpty()) return LOGIC_TRUE_EMPTY;
  }
  return LOGIC_TRUE;
}

LogicValue stringNotIn(const KRVString& value, const std::set<std::string>& set) {
  if (!value.hasValue() || set.count(value.getText()) != 0) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

LogicValue recordsEqual(const ValueRecord& a, const ValueRecord& b) {
  if (a.empty() || b.empty()) return LOGIC_FALSE;
  bool anyFilled = false;
  bool anyUnfilled = false;
  const bool textsMatch = pairsMatch(
      a.texts, b.texts, [](const std::string& x, const std::string& y) { return x == y; }, anyFilled, anyUnfilled);
  if (!textsMatch) return LOGIC_FALSE;
  const bool numbersMatch = pairsMatch(
      a.numbers, b.numbers,
      [](const KRVRationalNumber& x, const KRVRationalNumber& y) { return x.getRationalNumber() == y.getRationalNumber(); },
      anyFilled, anyUnfilled);
  // Two empty lists match without setting a flag. Equal filled texts beside a number unfilled in
  // both records set both flags, giving LOGIC_TRUE_EMPTY.
  if (!numbersMatch || !anyFilled) return LOGIC_FALSE;
  return anyUnfilled ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

}  // namespace dravelrules_51_0
