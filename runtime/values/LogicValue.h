#pragma once

namespace dravelrules_51_0 {

// Three-valued result of rule conditions.
using LogicValue = int;

inline constexpr LogicValue LOGIC_TRUE = 0;        // holds on real values
inline constexpr LogicValue LOGIC_TRUE_EMPTY = 1;  // holds only because an empty operand counts as zero or nothing
inline constexpr LogicValue LOGIC_FALSE = 2;       // does not hold, or an operand is absent or invalid

// Only the right operand is validated: outside 0..2 it throws
// std::invalid_argument "Invalid validation result type.".
LogicValue logicAnd(LogicValue left, LogicValue right);
LogicValue logicOr(LogicValue left, LogicValue right);

}  // namespace dravelrules_51_0
