#pragma once
// A presence predicate over fixed slots, each a distinct instance that is
// usable, answered from the bits of the slots holding a value: what the
// built-ins of BuiltinAlgorithms.h answer over those slots, by a table
// instead of a loop per kind. Slots that repeat count once here, so
// MoreThanOneFilled is asked so only over distinct slots.

#include <array>
#include <cstdint>

#include "generated/rules/RuleTable.h"
#include "runtime/values/LogicValue.h"

namespace olva_q71_2022::rules {

namespace presence_mask {

// Shape of the slots' values: all stored, none stored, more than one stored.
inline constexpr unsigned kAll = 1, kNone = 2, kMany = 4;

constexpr dravelrules_51_0::LogicValue answer(NodeKind kind, unsigned shape) {
  using namespace dravelrules_51_0;
  const bool all = (shape & kAll) != 0, none = (shape & kNone) != 0, many = (shape & kMany) != 0;
  switch (kind) {
    case NodeKind::AllFilled: return all ? LOGIC_TRUE : LOGIC_FALSE;
    case NodeKind::AllEmpty: return none ? LOGIC_TRUE_EMPTY : LOGIC_FALSE;
    case NodeKind::AnyFilled: return none ? LOGIC_FALSE : LOGIC_TRUE;
    case NodeKind::AnyEmpty: return all ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
    case NodeKind::PartlyFilled: return all || none ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
    case NodeKind::MoreThanOneFilled: return many ? LOGIC_TRUE : LOGIC_FALSE;
    default: return LOGIC_FALSE;
  }
}

// By NodeKind (4 bits) and shape (3 bits).
inline constexpr auto kAnswers = [] {
  std::array<std::uint8_t, 16 * 8> answers{};
  for (unsigned kind = 0; kind < 16; ++kind) {
    for (unsigned shape = 0; shape < 8; ++shape) {
      answers[8 * kind + shape] = static_cast<std::uint8_t>(answer(static_cast<NodeKind>(kind), shape));
    }
  }
  return answers;
}();

}  // namespace presence_mask

// The predicate of that kind (a NodeKind's value) over the slots of a
// nonzero mask, stored: the bits of the slots holding a value in the mask's word.
inline dravelrules_51_0::LogicValue presenceByMask(unsigned kind, std::uint64_t stored, std::uint64_t mask) {
  using namespace presence_mask;
  const std::uint64_t held = stored & mask;
  const unsigned shape = (held == mask ? kAll : 0u) | (held == 0 ? kNone : 0u) |
                         ((held & (held - 1)) != 0 ? kMany : 0u);
  return kAnswers[8 * (kind & 0xFu) + shape];
}

}  // namespace olva_q71_2022::rules
