#pragma once

namespace dravelrules_51_0 {

// Three-valued result of rule conditions.
using LogicValue = int;

inline constexpr LogicValue LOGIC_TRUE = 0;        // holds on real values
inline constexpr LogicValue LOGIC_TRUE_EMPTY = 1;  // holds only because an empty operand counts as zero or nothing
inline constexpr LogicValue LOGIC_FALSE = 2;       // does not hold, or an operand is absent or invalid

// Only the right operand is validated: outside 0..2 it throws
// std::invalid_argument "Invalid validation result type.".
[[noreturn]] void throwInvalidResultType();
// Inline: every condition of a rule table joins its parts with it.
inline LogicValue logicAnd(LogicValue left, LogicValue right) {
  switch (right) {
    case LOGIC_TRUE:
      return left;
    case LOGIC_TRUE_EMPTY:
      return left == LOGIC_FALSE ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
    case LOGIC_FALSE:
      return LOGIC_FALSE;
    default:
      throwInvalidResultType();
  }
}
LogicValue logicOr(LogicValue left, LogicValue right);

}  // namespace dravelrules_51_0
