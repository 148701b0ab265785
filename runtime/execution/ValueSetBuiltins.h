#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"
#include "runtime/values/LogicValue.h"

// The tests of one value against a set handed in by the generated rules, and
// the record equality behind repetitionNotUnique. The controller's forms read
// the value from the data store and call these.
namespace dravelrules_51_0 {

// Ordered by value. An invalid number has no order among valid ones, so all
// invalid numbers sort after the valid ones and together: the order stays
// strict and weak, and no lookup of a valid number meets an invalid element.
struct KRVNumberLess {
  bool operator()(const KRVRationalNumber& a, const KRVRationalNumber& b) const {
    if (a.isInvalid() || b.isInvalid()) return !a.isInvalid();
    return a.getRationalNumber() < b.getRationalNumber();
  }
};
using KRVNumberSet = std::set<KRVRationalNumber, KRVNumberLess>;
using KRVStringSet = std::set<KRVString>;

// An invalid number equals nothing, so it is never a member.
inline bool containsNumber(const KRVNumberSet& set, const KRVRationalNumber& number) {
  return !number.isInvalid() && set.count(number) != 0;
}
// Adds the number; answers whether an equal one was there already (never for an invalid number).
inline bool insertRepeats(KRVNumberSet& set, const KRVRationalNumber& number) {
  return !number.isInvalid() && !set.insert(number).second;
}

// valueText: the stored text of the field, empty when it has none or may not
// be used; it is read as a number without the field's format.
LogicValue numberIn(const std::string& valueText, const KRVNumberSet& set);
// Walks the set in order: an absent element ends with LOGIC_FALSE, an empty
// element makes the answer LOGIC_TRUE_EMPTY and the walk goes on, an equal
// element ends with LOGIC_FALSE.
LogicValue numberNotIn(const std::string& valueText, const KRVNumberSet& set);

LogicValue stringIn(const KRVString& value, const KRVStringSet& set);
LogicValue stringIn(const KRVString& value, const std::set<std::string>& set);
// After the text test the walk ends at the first absent (LOGIC_FALSE) or
// empty (LOGIC_TRUE_EMPTY) element.
LogicValue stringNotIn(const KRVString& value, const KRVStringSet& set);
LogicValue stringNotIn(const KRVString& value, const std::set<std::string>& set);

// The values of one entry in the listed fields: (value, filled) per text
// field and per number field, in list order.
struct ValueRecord {
  std::vector<std::pair<std::string, bool>> texts;
  std::vector<std::pair<KRVRationalNumber, bool>> numbers;

  bool empty() const { return texts.empty() && numbers.empty(); }
  void clear() {
    texts.clear();
    numbers.clear();
  }
};

// LOGIC_FALSE when either record is empty, a pair has exactly one side
// filled, two filled values differ, or no pair is filled at all; otherwise
// LOGIC_TRUE_EMPTY when some pair was unfilled on both sides, else LOGIC_TRUE.
LogicValue recordsEqual(const ValueRecord& a, const ValueRecord& b);

}  // namespace dravelrules_51_0
