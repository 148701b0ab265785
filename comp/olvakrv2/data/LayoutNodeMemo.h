#pragma once

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "runtime/data/StoreLayout.h"

namespace olva::krv2 {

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
