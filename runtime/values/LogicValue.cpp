#include "runtime/values/LogicValue.h"

#include <stdexcept>

namespace dravelrules_51_0 {

namespace {
[[noreturn]] void invalidResultType() { throw std::invalid_argument("Invalid validation result type."); }
}  // namespace

LogicValue logicAnd(LogicValue left, LogicValue right) {
  switch (right) {
    case LOGIC_TRUE:
      return left;
    case LOGIC_TRUE_EMPTY:
      return left == LOGIC_FALSE ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
    case LOGIC_FALSE:
      return LOGIC_FALSE;
    default:
      invalidResultType();
  }
}

LogicValue logicOr(LogicValue left, LogicValue right) {
  switch (right) {
    case LOGIC_TRUE:
      return LOGIC_TRUE;
    case LOGIC_TRUE_EMPTY:
      return left == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_TRUE_EMPTY;
    case LOGIC_FALSE:
      return left;
    default:
      invalidResultType();
  }
}

}  // namespace dravelrules_51_0
