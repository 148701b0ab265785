#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "runtime/data/PositionIndex.h"

namespace olva::krv2 {

// The field values of a block. Entries stay in the order they were stored,
// their values lie in one text, and their identifiers point into the
// IdentifierPool. A walk goes through a list of their positions in
// identifier order (IdentifierLess).
//
// Up to kSortedEntries the list is kept in order at each store and searched:
// values come in an order close to the identifier order, so that a store
// mostly compares one identifier. Beyond, a hash index finds the entries, and
// entries of one name form a group, the groups kept in name order; the list
// is brought up to date at the first walk after a store (so a walk right
// after a store must not race another walk of the same block): built again
// from the groups, each group's entries by first index and indices, or with
// only a few new entries, these put into place.
class FieldStore {
 public:
  struct Entry {
    // pooled, pooledIndices: the pool's copies, when known.
    Entry(const IdentifierParts& of, const IdentifierPool::Name* pooled,
          const std::vector<int>* pooledIndices, std::size_t offset, std::size_t length, std::uint32_t group)
        : identifier(KRVIdentifier::pooled(of, pooled != nullptr ? &pooled->text : nullptr, pooledIndices)),
          pooled(pooled),
          offset(offset),
          length(length),
          group(group) {}

    KRVIdentifier identifier;
    // The pool's entry of the name, when it was known at the store.
    const IdentifierPool::Name* pooled;
    // Where the value lies in the store's text.
    std::size_t offset;
    std::size_t length;
    std::uint32_t group;  // of the entries with its name
  };
  // Where an identifier's entry is: the entry, or null and where a new entry
  // goes: its rank in the kept list, or, with the index, the hashes it is
  // stored under.
  struct Place {
    Entry* entry;
    std::size_t rank;
    std::uint64_t nameHash;
    std::uint64_t hash;
  };

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entry at a rank of the identifier order.
  const Entry& at(std::size_t rank) const { return entries_[ordered()[rank]]; }
  Entry& at(std::size_t rank) { return entries_[ordered()[rank]]; }

  std::string_view value(const Entry& entry) const { return {text_.data() + entry.offset, entry.length}; }
  void setValue(Entry& entry, std::string_view value);

  // pooled: the pool's entry of the name, when known.
  Place place(const IdentifierParts& parts, const IdentifierPool::Name* pooled = nullptr);
  // The entry whose identifier is the given one or equals it; null if none.
  const Entry* find(const dravelrules_51_0::IIdentifier& identifier) const;
  // Stores a new entry for an identifier that place answered no entry for,
  // with a pooled copy of the identifier (pooled: the pool's entry of its
  // name, when known).
  void insert(const Place& place, const IdentifierParts& identifier, std::string_view value,
              const IdentifierPool::Name* pooled = nullptr);
  void clear();

 private:
  static constexpr std::size_t kSortedEntries = 64;

  struct Group {
    std::uint32_t first;  // its first entry, which holds the name
    std::uint32_t count;
    mutable std::uint32_t end = 0;  // scratch of sortOrder
    // The pool's entry of the name, when known: of two groups with one, the
    // names are the same exactly when the entries are.
    const IdentifierPool::Name* pooled = nullptr;
  };
  // Whether the group holds the name (pooled: its pool entry, when known).
  bool holds(const Group& group, std::string_view name, const IdentifierPool::Name* pooled) const;

  const std::vector<std::uint32_t>& ordered() const {
    if (stale_) sortOrder();
    return order_;
  }
  void sortOrder() const;
  bool indexed() const { return !groups_.empty(); }
  // In the list kept in order: the rank, and whether the entry is there.
  std::pair<std::size_t, bool> rankOf(const IdentifierParts& parts) const;
  void insertSorted(std::size_t rank, const IdentifierParts& identifier, std::string_view value,
                    const IdentifierPool::Name* pooled);
  void insertIndexed(std::uint64_t nameHash, std::uint64_t hash, const IdentifierParts& identifier,
                     std::string_view value, const IdentifierPool::Name* pooled);
  // Index and groups of the entries of the list kept in order.
  void buildIndex();
  // The group of a name stored for the first time, in name order.
  std::uint32_t addGroup(std::uint64_t nameHash, std::string_view name, std::uint32_t first);
  const std::string& nameOf(std::uint32_t group) const { return entries_[groups_[group].first].identifier.getName(); }
  // Through the index: the position, or PositionIndex::npos.
  std::uint32_t positionOf(std::uint64_t hash, const IdentifierParts& parts) const;
  // The shared indices of the entry stored last when the identifier has the
  // same: values of one group instance follow each other.
  const std::vector<int>* lastIndicesFor(std::span<const int> indices) const;
  // Rewrites the text with the current values only.
  void compact();

  std::vector<Entry> entries_;
  std::string text_;
  // Bytes of text_ no value uses any longer.
  std::size_t unused_ = 0;
  std::vector<Group> groups_;
  dravelrules_51_0::PositionIndex index_;       // entries by identifier
  dravelrules_51_0::PositionIndex groupIndex_;  // groups by name
  std::vector<std::uint32_t> groupOrder_;  // in name order
  // The rank after the group added last: where the next one mostly goes, as
  // names come in an order close to the name order.
  std::size_t nextGroupRank_ = 0;
  // Without the index: the rank after the entry stored last, where the next
  // one mostly goes.
  std::size_t nextRank_ = 0;
  // Positions in identifier order, of the first order_.size() entries.
  mutable std::vector<std::uint32_t> order_;
  mutable bool stale_ = false;
};

}  // namespace olva::krv2
