#pragma once

#include <cstdint>

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "runtime/data/StoreLayout.h"

namespace olva::krv2 {

// The layout nodes of pooled names, kept with the names for the next
// requests, for the one layout the memo is first used with (a validator's:
// it stays while the memo is used). Each memo has a key of its own, so that
// a name's node is taken only from the memo that found it. Used by one
// thread at a time.
class LayoutNodeMemo {
 public:
  LayoutNodeMemo();
  LayoutNodeMemo(const LayoutNodeMemo&) = delete;
  LayoutNodeMemo& operator=(const LayoutNodeMemo&) = delete;

  // layout.find(name.text).node.
  int node(const IdentifierPool::Name& name, const dravelrules_51_0::StoreLayout& layout);

 private:
  // 0: the keys ran out, nothing is kept.
  std::uint32_t key_;
  const dravelrules_51_0::StoreLayout* layout_ = nullptr;
};

}  // namespace olva::krv2
