#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/LogicValue.h"

namespace dravelrules_51_0 {

// Operator codes of the generated comparisons.
enum ComparisonOperator : int {
  OP_GREATER = 0,
  OP_NOT_EQUAL = 1,
  OP_LESS = 2,
  OP_EQUAL = 3,
  OP_GREATER_EQUAL = 4,
  OP_LESS_EQUAL = 5,
  OP_TOLERANCE_10 = 8,  // |a - b| > 10
  OP_TOLERANCE_5 = 9,
  OP_TOLERANCE_2 = 10,
  OP_TOLERANCE_1 = 11,
};

// LOGIC_FALSE for an absent or invalid operand (before the code is looked
// at); LOGIC_TRUE_EMPTY when the relation holds but an empty operand could
// move it. Unknown codes throw std::runtime_error.
void compareRationalNumbers(LogicValue& result, int op, const KRVRationalNumber& a, const KRVRationalNumber& b);

// False when either time is not-a-date-time; codes 0 to 5 only.
bool compareDateValues(int op, const boost::posix_time::ptime& a, const boost::posix_time::ptime& b);

// False when either text is empty; only == and != are allowed.
bool compareStringValues(int op, const std::string& a, const std::string& b);

}  // namespace dravelrules_51_0
