#pragma once

#include <atomic>
#include <cstdint>

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "runtime/data/StoreLayout.h"

namespace olva::krv2 {

// The node kept in slot under serial, else find()'s, which is kept there:
// the serial in the high half, the node + 1 in the low one. Serial 0 keeps
// nothing.
template <class Find>
int keptNode(std::atomic<std::uint64_t>& slot, std::uint32_t serial, const Find& find) {
  if (serial == 0) return find();
  const std::uint64_t kept = slot.load(std::memory_order_relaxed);
  if (kept >> 32 == serial) return static_cast<int>(static_cast<std::uint32_t>(kept)) - 1;
  const int node = find();
  slot.store(std::uint64_t{serial} << 32 | static_cast<std::uint32_t>(node + 1), std::memory_order_relaxed);
  return node;
}

// The layout nodes of pooled names, kept with the names for the next
// requests under the layout's serial, so that a name's node is taken only
// for the layout that found it. The memos of one layout, on any thread,
// share what they keep: a name's node is written once, not by turns.
class LayoutNodeMemo {
 public:
  LayoutNodeMemo() = default;
  LayoutNodeMemo(const LayoutNodeMemo&) = delete;
  LayoutNodeMemo& operator=(const LayoutNodeMemo&) = delete;

  // layout.find(name.text).node.
  int node(const IdentifierPool::Name& name, const dravelrules_51_0::StoreLayout& layout);
};

}  // namespace olva::krv2
