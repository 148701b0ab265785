/*
 * Evaluates the numbered comparison operators for rational numbers, dates and texts. The three
 * functions first settle operands that cannot be compared, which makes the result false, and only
 * then look at the operator code, so an unknown code throws only for comparable operands. For
 * rational numbers the operands' empty flags are asked as well, and they can turn a plain true
 * into LOGIC_TRUE_EMPTY.
 */
#include "runtime/values/ValueComparison.h"

#include <stdexcept>

namespace dravelrules_51_0 {

namespace {

[[noreturn]] void unknownOperator(int op, bool lineBreak) {
  std::string text = "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(op) + ">";
  if (lineBreak) text += '\n';
  throw std::runtime_error(text);
}

// A relation that holds is uncertain when an empty operand could move it.
bool greaterIsUncertain(const KRVRationalNumber& a, const KRVRationalNumber& b) {
  return a.emptyBelow() || b.emptyAbove();
}

bool lessIsUncertain(const KRVRationalNumber& a, const KRVRationalNumber& b) { return a.emptyAbove() || b.emptyBelow(); }

// Unequal values are either less or greater, so their order picks the flags: 3 and 5 ask
// a.emptyAbove() and b.emptyBelow(), 5 and 3 the opposite pair.
bool notEqualIsUncertain(const KRVRationalNumber& a, const KRVRationalNumber& b) {
  return a.getRationalNumber() < b.getRationalNumber() ? lessIsUncertain(a, b) : greaterIsUncertain(a, b);
}

int toleranceOf(int op) {
  switch (op) {
    case OP_TOLERANCE_10:
      return 10;
    case OP_TOLERANCE_5:
      return 5;
    case OP_TOLERANCE_2:
      return 2;
    // Only the four tolerance codes get here, so this is OP_TOLERANCE_1.
    default:
      return 1;
  }
}

}  // namespace

void compareRationalNumbers(LogicValue& result, int op, const KRVRationalNumber& a, const KRVRationalNumber& b) {
  // Set first, so the early return and a throw for an unknown code both leave false.
  result = LOGIC_FALSE;
  if (a.isInvalid() || b.isInvalid() || a.isAbsent() || b.isAbsent()) return;
  const RationalNumber& x = a.getRationalNumber();
  const RationalNumber& y = b.getRationalNumber();
  bool holds = false;
  bool uncertain = false;
  switch (op) {
    case OP_GREATER:
      holds = x > y;
      uncertain = greaterIsUncertain(a, b);
      break;
    case OP_NOT_EQUAL:
      holds = x != y;
      uncertain = notEqualIsUncertain(a, b);
      break;
    case OP_LESS:
      holds = x < y;
      uncertain = lessIsUncertain(a, b);
      break;
    case OP_EQUAL:
      holds = x == y;
      // A shift of either operand in either direction can end an equality, so all four flags
      // count.
      uncertain = a.emptyAbove() || a.emptyBelow() || b.emptyAbove() || b.emptyBelow();
      break;
    case OP_GREATER_EQUAL:
      holds = x >= y;
      uncertain = greaterIsUncertain(a, b);
      break;
    case OP_LESS_EQUAL:
      holds = x <= y;
      uncertain = lessIsUncertain(a, b);
      break;
    // The relation holds only above the tolerance: 16 and 5 differ by 11 and hold for
    // OP_TOLERANCE_10, 15 and 5 do not. A difference that overflows is invalid and compares false.
    case OP_TOLERANCE_10:
    case OP_TOLERANCE_5:
    case OP_TOLERANCE_2:
    case OP_TOLERANCE_1:
      // Both are valid here: the difference's magnitude as subtract and abs give it.
      holds = (x - y).abs() > toleranceOf(op);
      uncertain = notEqualIsUncertain(a, b);
      break;
    default:
      unknownOperator(op, false);
  }
  // Uncertainty matters only for a relation that holds: 5 > 3 with a.emptyBelow() set gives
  // LOGIC_TRUE_EMPTY, 2 > 3 stays LOGIC_FALSE.
  if (holds) result = uncertain ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

bool compareDateValues(int op, const boost::posix_time::ptime& a, const boost::posix_time::ptime& b) {
  if (a.is_not_a_date_time() || b.is_not_a_date_time()) return false;
  switch (op) {
    case OP_GREATER:
      return a > b;
    case OP_NOT_EQUAL:
      return a != b;
    case OP_LESS:
      return a < b;
    case OP_EQUAL:
      return a == b;
    case OP_GREATER_EQUAL:
      return a >= b;
    case OP_LESS_EQUAL:
      return a <= b;
    // The tolerance codes end here too.
    default:
      unknownOperator(op, true);
  }
}

bool compareStringValues(int op, const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  switch (op) {
    case OP_NOT_EQUAL:
      return a != b;
    case OP_EQUAL:
      return a == b;
    case OP_GREATER:
    case OP_LESS:
    case OP_GREATER_EQUAL:
    case OP_LESS_EQUAL:
      throw std::runtime_error(
          "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
    case OP_TOLERANCE_10:
    case OP_TOLERANCE_5:
    case OP_TOLERANCE_2:
    case OP_TOLERANCE_1:
      throw std::runtime_error("Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
    default:
      unknownOperator(op, true);
  }
}

}  // namespace dravelrules_51_0
