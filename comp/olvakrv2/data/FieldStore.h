#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "runtime/data/PositionIndex.h"

namespace olva::krv2 {

// The field values of a block. Entries stay in the order they were stored,
// their values lie in one text, and their identifiers point into the
// IdentifierPool; a list of their positions in identifier order
// (IdentifierLess) serves walks, so storing a value moves no entry and
// mostly allocates nothing.
//
// A block of a form holds a few hundred values: up to kSortedEntries the
// list is kept in order at each store and searched. Beyond, where moving
// positions at each store would cost as much as the block is large, a hash
// index finds the entries and the next walk merges the positions stored
// since the last one into the list (so a walk right after a store must not
// race another walk of the same block).
class FieldStore {
 public:
  struct Entry {
    Entry(const dravelrules_51_0::IIdentifier& of, std::size_t offset, std::size_t length)
        : identifier(KRVIdentifier::pooled(of)), offset(offset), length(length) {}

    KRVIdentifier identifier;
    // Where the value lies in the store's text.
    std::size_t offset;
    std::size_t length;
  };
  // Where an identifier's entry is: the entry, or null and the rank a new
  // entry takes.
  struct Place {
    Entry* entry;
    std::size_t rank;
  };

  std::size_t size() const { return merging_ ? entries_.size() : order_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entry at a rank of the identifier order.
  const Entry& at(std::size_t rank) const { return entries_[ordered()[rank]]; }
  Entry& at(std::size_t rank) { return entries_[ordered()[rank]]; }

  std::string_view value(const Entry& entry) const { return {text_.data() + entry.offset, entry.length}; }
  void setValue(Entry& entry, std::string_view value);

  Place place(const IdentifierParts& parts);
  // The entry whose identifier is the given one or equals it; null if none.
  const Entry* find(const dravelrules_51_0::IIdentifier& identifier) const;
  // Stores a new entry at the place answered for its identifier, with a
  // pooled copy of the identifier.
  void insertAt(const Place& place, const dravelrules_51_0::IIdentifier& identifier, std::string_view value);
  void clear();

 private:
  static constexpr std::size_t kSortedEntries = 1024;

  bool indexed() const { return index_.size() > 0; }
  const std::vector<std::uint32_t>& ordered() const { return merging_ ? mergeOrder() : order_; }
  const std::vector<std::uint32_t>& mergeOrder() const;
  // In the sorted list: the rank, and whether the entry is there.
  std::pair<std::size_t, bool> rankOf(const IdentifierParts& parts) const;
  // Through the index: the position, or PositionIndex::npos.
  std::uint32_t positionOf(const IdentifierParts& parts) const;
  void index(std::uint32_t position);
  // Rewrites the text with the current values only.
  void compact();

  std::vector<Entry> entries_;
  std::string text_;
  // Bytes of text_ no value uses any longer.
  std::size_t unused_ = 0;
  // The rank after the entry stored last in the sorted list: where the next
  // one mostly goes, as values come in an order close to the identifier order.
  std::size_t nextRank_ = 0;
  // Positions in identifier order, of the first order_.size() entries.
  mutable std::vector<std::uint32_t> order_;
  mutable bool merging_ = false;  // entries beyond those in order_ wait to be merged
  dravelrules_51_0::PositionIndex index_;  // empty while the list is kept in order
};

}  // namespace olva::krv2
