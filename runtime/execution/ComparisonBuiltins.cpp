/*
 * Answers the comparisons of rules with a LogicValue, delegating the operator codes to the shared
 * comparison functions and adding the treatment of empty and absent operands. The text variants
 * reduce to compareTexts once their operands are usable. Pattern matching runs on a cached
 * compiled pattern.
 */
#include "runtime/execution/ComparisonBuiltins.h"

#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RegexPatternCache.h"
#include "runtime/foundation/ValidationLogger.h"
#include "runtime/values/ValueComparison.h"

namespace dravelrules_51_0 {

namespace {

// Looks only at the flags, not at the text itself.
bool isUnusable(const KRVString& s) { return s.isEmpty() || s.isAbsent(); }

}  // namespace

LogicValue compareNumbers(int op, const KRVRationalNumber& a, const KRVRationalNumber& b) {
  LogicValue result = LOGIC_FALSE;
  compareRationalNumbers(result, op, a, b);
  return result;
}

LogicValue compareDates(int op, const KRVDate& a, const KRVDate& b) {
  // Runs before the flags are read, so an unknown code raises even for absent dates.
  if (!compareDateValues(op, a.getTime(), b.getTime())) return LOGIC_FALSE;
  if (a.isAbsent() || b.isAbsent()) return LOGIC_FALSE;
  return (a.isEmpty() || b.isEmpty()) ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

LogicValue compareTexts(int op, const std::string& a, const std::string& b) {
  return compareStringValues(op, a, b) ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue compareString(int op, const KRVString& a, const std::string& b) {
  // An unusable operand makes even != answer LOGIC_FALSE, and the operator code is then not
  // examined.
  return isUnusable(a) ? LOGIC_FALSE : compareTexts(op, a.getText(), b);
}

LogicValue compareTextWithString(int op, const std::string& a, const KRVString& b) {
  return isUnusable(b) ? LOGIC_FALSE : compareTexts(op, a, b.getText());
}

LogicValue compareStrings(int op, const KRVString& a, const KRVString& b) {
  return (isUnusable(a) || isUnusable(b)) ? LOGIC_FALSE : compareTexts(op, a.getText(), b.getText());
}

LogicValue matchesPattern(int op, const KRVString& value, const std::string& pattern, ValidationLogger* logger) {
  if (!value.hasValue()) return LOGIC_FALSE;
  RegexMatcher matcher(getCachedRegexPattern(pattern), value.getText());
  const bool matches = matcher.matches();
  if (matcher.limitHit() && logger != nullptr) {
    logger->logWarning("Mustervergleich mit dem Muster " + pattern +
                       " abgebrochen: Grenze der Auswertung erreicht, gilt als nicht passend.");
  }
  // Negation comes after the limit is handled, so a match given up as not matching answers
  // LOGIC_TRUE for OP_NOT_MATCHES.
  const bool wanted = op == OP_NOT_MATCHES ? !matches : matches;
  return wanted ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace dravelrules_51_0
