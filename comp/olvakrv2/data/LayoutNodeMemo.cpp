#include "comp/olvakrv2/data/LayoutNodeMemo.h"

#include <atomic>
#include <cstdint>

namespace olva::krv2 {

int LayoutNodeMemo::node(const IdentifierPool::Name& name, const dravelrules_51_0::StoreLayout& layout) {
  const std::uint32_t key = layout.serial();
  if (key == 0) return layout.find(name.text).node;
  // The layout's serial in the high half, the node + 1 in the low one.
  const std::uint64_t kept = name.layoutNode.load(std::memory_order_relaxed);
  if (kept >> 32 == key) return static_cast<int>(static_cast<std::uint32_t>(kept)) - 1;
  const int node = layout.find(name.text).node;
  name.layoutNode.store(std::uint64_t{key} << 32 | static_cast<std::uint32_t>(node + 1), std::memory_order_relaxed);
  return node;
}

}  // namespace olva::krv2
