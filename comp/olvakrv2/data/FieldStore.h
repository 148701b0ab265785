#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "comp/olvakrv2/data/KRVIdentifier.h"

namespace olva::krv2 {

// The field values of a block. Entries stay in the order they were stored;
// a list of their positions kept in identifier order (IdentifierLess) serves
// searches and walks, so storing a value moves no entry and needs no node.
class FieldStore {
 public:
  using Entry = std::pair<KRVIdentifier, std::string>;

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  // The entry at a rank of the identifier order.
  const Entry& at(std::size_t rank) const { return entries_[order_[rank]]; }
  Entry& at(std::size_t rank) { return entries_[order_[rank]]; }

  // The rank where the parts' entry is or would go, and whether it is there.
  std::pair<std::size_t, bool> place(const IdentifierParts& parts) const;
  // The entry whose identifier is the given one or equals it; null if none.
  const Entry* find(const dravelrules_51_0::IIdentifier& identifier) const;
  // Stores a new entry at the rank place answered for its identifier.
  void insertAt(std::size_t rank, KRVIdentifier identifier, std::string value);
  void clear();

 private:
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> order_;
};

}  // namespace olva::krv2
