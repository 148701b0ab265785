#include "comp/olvakrv2/data/LayoutNodeMemo.h"

#include <atomic>
#include <limits>

namespace olva::krv2 {
namespace {

std::uint32_t newKey() {
  static std::atomic<std::uint32_t> last{0};
  std::uint32_t key = last.load(std::memory_order_relaxed);
  // Never twice, never 0: once they ran out, memos keep nothing.
  do {
    if (key == std::numeric_limits<std::uint32_t>::max()) return 0;
  } while (!last.compare_exchange_weak(key, key + 1, std::memory_order_relaxed));
  return key + 1;
}

}  // namespace

LayoutNodeMemo::LayoutNodeMemo() : key_(newKey()) {}

int LayoutNodeMemo::node(const IdentifierPool::Name& name, const dravelrules_51_0::StoreLayout& layout) {
  if (layout_ == nullptr) layout_ = &layout;
  if (key_ == 0 || layout_ != &layout) return layout.find(name.text).node;
  // The key in the high half, the node + 1 in the low one.
  const std::uint64_t kept = name.layoutNode.load(std::memory_order_relaxed);
  if (kept >> 32 == key_) return static_cast<int>(static_cast<std::uint32_t>(kept)) - 1;
  const int node = layout.find(name.text).node;
  name.layoutNode.store(std::uint64_t{key_} << 32 | static_cast<std::uint32_t>(node + 1), std::memory_order_relaxed);
  return node;
}

}  // namespace olva::krv2
