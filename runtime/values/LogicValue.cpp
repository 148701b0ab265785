/*
 * Joins condition results for the or case: a real true beats an empty true, which beats false, so
 * logicOr(LOGIC_TRUE_EMPTY, LOGIC_FALSE) returns LOGIC_TRUE_EMPTY.
 */
#include "runtime/values/LogicValue.h"

#include <stdexcept>

namespace dravelrules_51_0 {

void throwInvalidResultType() { throw std::invalid_argument("Invalid validation result type."); }

LogicValue logicOr(LogicValue left, LogicValue right) {
  switch (right) {
    case LOGIC_TRUE:
      return LOGIC_TRUE;
    case LOGIC_TRUE_EMPTY:
      return left == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_TRUE_EMPTY;
    case LOGIC_FALSE:
      return left;
    default:
      throwInvalidResultType();
  }
}

}  // namespace dravelrules_51_0
