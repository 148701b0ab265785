#pragma once

#include <string>

#include "runtime/values/KRVDate.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"
#include "runtime/values/LogicValue.h"

namespace dravelrules_51_0 {

class ValidationLogger;

// Operator code of matchesPattern that asks for a text that does not match;
// every other code asks for a match.
inline constexpr int OP_NOT_MATCHES = 12;

// The comparison built-ins the generated rules call. Operator codes outside
// the comparison tables raise std::runtime_error for the rule's handler.

// LOGIC_FALSE for an absent or invalid operand before the code is looked at.
LogicValue compareNumbers(int op, const KRVRationalNumber& a, const KRVRationalNumber& b);
// The time comparison comes first: it is false for a date without time and
// raises for an unknown code whatever the flags; then absent operands fail
// and empty ones make the answer LOGIC_TRUE_EMPTY.
LogicValue compareDates(int op, const KRVDate& a, const KRVDate& b);
// Only == and != are allowed; none answers LOGIC_TRUE_EMPTY, and an operand
// that is empty or absent gives LOGIC_FALSE.
LogicValue compareTexts(int op, const std::string& a, const std::string& b);
LogicValue compareString(int op, const KRVString& a, const std::string& b);
LogicValue compareTextWithString(int op, const std::string& a, const KRVString& b);
LogicValue compareStrings(int op, const KRVString& a, const KRVString& b);

// Whole-text match with the process-wide pattern cache; a value without text
// gives LOGIC_FALSE for every code. A match that hits the matcher's limits
// counts as no match and is logged when a logger is given.
LogicValue matchesPattern(int op, const KRVString& value, const std::string& pattern,
                          ValidationLogger* logger = nullptr);

}  // namespace dravelrules_51_0
