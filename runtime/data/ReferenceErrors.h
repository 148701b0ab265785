#pragma once
// The texts of the errors raised when a reference cannot be resolved at a
// state, shared by the builders over identifiers and over field keys.

namespace dravelrules_51_0 {

inline constexpr const char* kRangeNotResolvable =
    "Internal error: the method must not be called for repeatable templates!";
inline constexpr const char* kStateTooShort =
    "given iteration state is insufficient to resolve all iterations in given layer spec";

}  // namespace dravelrules_51_0
