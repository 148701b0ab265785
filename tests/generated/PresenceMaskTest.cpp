// The presence predicates answered from the bits of the slots holding a value
// answer as the built-ins over the same slots: every kind, over lists of up
// to four slots (repeated ones among them) and every way of storing them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "generated/rules/PresenceMask.h"
#include "runtime/execution/BuiltinAlgorithms.h"

namespace {

using namespace olva_q71_2022::rules;
namespace builtins = dravelrules_51_0::builtins;

// Usable slots, stored where their bit is set.
struct BitsAccess {
  std::uint64_t stored;
  static constexpr bool filtered(std::size_t) { return false; }
  template <class Decisive>
  bool findInstance(std::size_t slot, dravelrules_51_0::Walk, Decisive&& decisive) const {
    return decisive(slot);
  }
  int fieldState(std::size_t slot, bool) const { return (stored >> slot & 1u) != 0 ? 0 : 1; }
};

dravelrules_51_0::LogicValue byBuiltin(NodeKind kind, const BitsAccess& a, const std::vector<std::size_t>& slots) {
  switch (kind) {
    case NodeKind::AllFilled: return builtins::allFilled(a, slots);
    case NodeKind::AllEmpty: return builtins::allEmpty(a, slots);
    case NodeKind::AnyFilled: return builtins::anyFilled(a, slots);
    case NodeKind::AnyEmpty: return builtins::anyEmpty(a, slots);
    case NodeKind::PartlyFilled: return builtins::partlyFilled(a, slots);
    default: return builtins::moreThanOneFilled(a, slots);
  }
}

}  // namespace

TEST(PresenceMask, EveryKindAnswersAsTheBuiltinOverTheSameSlots) {
  const NodeKind kinds[] = {NodeKind::AllFilled, NodeKind::AllEmpty, NodeKind::AnyFilled,
                            NodeKind::AnyEmpty, NodeKind::PartlyFilled, NodeKind::MoreThanOneFilled};
  const std::size_t places[] = {0, 5, 63};
  int compared = 0;
  for (std::size_t length = 1; length <= 4; ++length) {
    // Every list of that length over the places: numbers in base 3.
    std::size_t lists = 1;
    for (std::size_t i = 0; i < length; ++i) lists *= 3;
    for (std::size_t n = 0; n < lists; ++n) {
      std::vector<std::size_t> slots;
      std::uint64_t mask = 0;
      for (std::size_t rest = n, i = 0; i < length; ++i, rest /= 3) {
        slots.push_back(places[rest % 3]);
        mask |= std::uint64_t{1} << slots.back();
      }
      const bool repeated = static_cast<std::size_t>(__builtin_popcountll(mask)) != slots.size();
      for (unsigned way = 0; way < 8; ++way) {
        std::uint64_t stored = 0xF0F0'0000'0000'0F0Eu & ~mask;  // slots outside the mask do not count
        for (std::size_t p = 0; p < 3; ++p) stored |= std::uint64_t{(way >> p) & 1u} << places[p];
        for (const NodeKind kind : kinds) {
          // A repeated slot counts twice for MoreThanOneFilled: such a list keeps the slots' loop.
          if (kind == NodeKind::MoreThanOneFilled && repeated) continue;
          ASSERT_EQ(presenceByMask(static_cast<unsigned>(kind), stored, mask), byBuiltin(kind, BitsAccess{stored}, slots))
              << nodeKindName(kind) << " list " << n << " of " << length << " stored " << way;
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 3000);
}
