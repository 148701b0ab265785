/*
 * Adds values to a block, passing along the pool entry remembered in each name's memo.
 */
#include "comp/olvakrv2/data/KRVMemoData.h"

namespace olva::krv2 {

namespace {
// Tells the memos of pooled names apart.
constexpr char kPooledName = 0;
}  // namespace

void KRVMemoData::addNamedWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value,
                               dravelrules_51_0::KXMLNameMemo& memo) {
  // The tag address proves the entry is an IdentifierPool::Name; any other kind starts with null.
  const IdentifierPool::Name* pooled =
      memo.kind == &kPooledName ? static_cast<const IdentifierPool::Name*>(memo.found) : nullptr;
  daten_.addPooledWert(identifier, value, pooled);
  if (pooled != nullptr) memo = {&kPooledName, pooled};
}

}  // namespace olva::krv2
