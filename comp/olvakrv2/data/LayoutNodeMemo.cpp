/*
 * Finds a pooled name's layout node, searching by text only when its slot holds another serial or
 * the layout's serial is 0.
 */
#include "comp/olvakrv2/data/LayoutNodeMemo.h"

namespace olva::krv2 {

int LayoutNodeMemo::node(const IdentifierPool::Name& name, const dravelrules_51_0::StoreLayout& layout) {
  return keptNode(name.layoutNode, layout.serial(), [&] { return layout.find(name.text).node; });
}

}  // namespace olva::krv2
