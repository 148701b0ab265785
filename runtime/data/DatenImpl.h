#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/foundation/IDaten.h"
#include "runtime/data/DatenImplPool.h"
#include "runtime/data/PositionIndex.h"
#include "runtime/data/RtExternalIdentifier.h"

namespace dravelrules_51_0 {

class DatenIteratorImpl;
class StoreLayout;

// The runtime's own data: values by identifier; the first value of an
// identifier stays. A flat table: one entry per value with its name (a text
// of the data kind's store layout, or a name of its own), first index and
// indices, each value's indices and then its text in one buffer. Iterated in
// the order of RtExternalIdentifier. Values go in unchecked: a repeated
// identifier is dropped when the data are first ordered or looked up (the
// hash index is made only for a lookup). Entries keep their positions: a
// dropped one stays in the table, left out of every order.
class DatenImpl final : public IDaten {
 public:
  // A value as the table holds it. node: the store node its name denotes
  // (see StoreLayout), -1 for a name outside the layout.
  struct Entry {
    // 2 * text + 2 for a text of the layout, 2 * own name + 1 else.
    std::uint32_t nameId;
    // The text's StoreLayout::textRank; 0 for an own name, ranked when ordered.
    std::uint32_t rank;
    std::int32_t node;
    std::int32_t first;
    std::uint32_t indexBegin;
    std::uint32_t levelCount;
    std::uint32_t valueBegin;  // in bytes
    std::uint32_t valueLength;
  };

  DatenImpl() = default;
  // Names are looked up in the layout (which must outlive the data).
  explicit DatenImpl(const StoreLayout* layout) : layout_(layout) {}
  DatenImpl(DatenImpl&&) = default;
  DatenImpl& operator=(DatenImpl&&) = default;
  // Its room is kept for this thread's next data (see reserveFirst).
  ~DatenImpl() override;

  std::string getWert(const IIdentifier& identifier) const override;
  std::string toText(const IIdentifier& identifier) const override;
  void appendText(std::string& text, const IIdentifier& identifier) const override;
  IDatenIterator* createIterator() const override;
  void addWert(const IIdentifier& identifier, const std::string& value) override;

  // The values that go in next are those of a payload of so many bytes: the
  // room taken with the first of them fits them (as a payload holds a value
  // per some fifty bytes).
  void expectPayload(std::size_t bytes) { expectedBytes_ = bytes; }
  // Takes the layout when the data have none and hold no value yet; names
  // are then looked up in it (as with the layout given at construction).
  void adoptLayout(const StoreLayout& layout) {
    if (layout_ == nullptr && entries_.empty() && ownNames_.empty()) layout_ = &layout;
  }

  // addWert of a value without a first index whose name is the text of the
  // layout (the one the data hold) at that position, of that textRank,
  // denoting that node.
  [[gnu::always_inline]] void addLayoutValue(std::uint32_t text, std::uint32_t rank, std::int32_t node,
                                             std::span<const int> indices, std::string_view value) {
    add(NameRef{2 * text + 2, rank, node}, -2, indices, value);
  }

  std::size_t size() const {
    settle();
    return entries_.size() - droppedCount_;
  }
  // Bytes of all values' texts.
  std::size_t textSize() const {
    settle();
    return textBytes_;
  }
  const StoreLayout* getLayout() const { return layout_; }
  const Entry& entry(std::uint32_t position) const {
    settle();
    return entries_[position];
  }
  // Every entry by position (dropped ones too).
  std::span<const Entry> entries() const {
    settle();
    return entries_;
  }
  std::string_view nameOf(const Entry& entry) const { return nameOfId(entry.nameId); }
  std::span<const int> indicesOf(const Entry& entry) const {
    return {pool_.data() + entry.indexBegin, entry.levelCount};
  }
  std::string_view valueOf(const Entry& entry) const {
    return {reinterpret_cast<const char*>(pool_.data()) + entry.valueBegin, entry.valueLength};
  }
  // Entry positions in identifier order.
  const std::vector<std::uint32_t>& inIdentifierOrder() const;
  // The identifier of an entry, loaded again for each entry it stands for.
  class EntryIdentifier final : public IIdentifier {
   public:
    void load(const DatenImpl& daten, const Entry& entry);
    // Made from the entry's name when first asked for: a value that passes
    // its check is never asked for its name.
    const std::string& getName() const override;
    const std::vector<int>& getIndices() const override { return indices_; }
    int getFirstIndex() const override { return first_; }
    IIdentifier* clone() const override;

   private:
    const DatenImpl* daten_ = nullptr;
    std::uint32_t nameId_ = 0;
    mutable bool named_ = true;
    mutable std::string name_;
    std::vector<int> indices_;
    int first_ = -2;
  };
  // Every value in identifier order, as an iterator walks them, without
  // reading each value again by its identifier. visit(const Entry&, const
  // IIdentifier&); the identifier holds during the call.
  template <class Visit>
  void forEachInIdentifierOrder(Visit&& visit) const {
    EntryIdentifier identifier;
    for (const std::uint32_t position : inIdentifierOrder()) {
      const Entry& e = entries_[position];
      identifier.load(*this, e);
      visit(e, static_cast<const IIdentifier&>(identifier));
    }
  }
  // Every value of a layout node (names outside the layout are left out), by
  // node, then first index, then indices: the order of the layout's tables.
  // visit(const Entry&).
  template <class Visit>
  void forEachInTableOrder(Visit&& visit) const {
    settle();
    std::vector<std::uint32_t> order;
    order.reserve(entries_.size());
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].node >= 0 && !isDropped(i)) order.push_back(i);
    }
    sortByNode(order);
    for (std::uint32_t position : order) visit(entries_[position]);
  }

 private:
  struct NameRef {
    std::uint32_t id;
    std::uint32_t rank;  // see Entry
    std::int32_t node;
  };

  std::string_view nameOfId(std::uint32_t nameId) const;
  // Of a name seen before; false when the data hold no value under it.
  bool lookUpName(std::string_view name, NameRef& ref) const;
  NameRef nameRefFor(std::string_view name);
  std::uint32_t findEntry(const NameRef& name, int first, std::span<const int> indices) const;
  // Whether the entry at position is the instance of name, first and indices.
  bool isEntry(std::uint32_t position, const NameRef& name, int first, std::span<const int> indices) const;
  // Inline: each value of a read goes in through it.
  [[gnu::always_inline]] void add(const NameRef& name, int first, std::span<const int> indices,
                                  std::string_view value) {
    if (entries_.empty()) reserveFirst();
    if (!indexed_) {
      unchecked_ = true;
    } else if (!indexNew(name, first, indices)) {
      return;
    }
    const std::size_t at = pool_.size();
    const std::size_t textAt = pool_.append(indices, value);
    textBytes_ += value.size();
    entries_.push_back(Entry{name.id, name.rank, name.node, first, static_cast<std::uint32_t>(at),
                             static_cast<std::uint32_t>(indices.size()),
                             static_cast<std::uint32_t>(textAt * sizeof(int)),
                             static_cast<std::uint32_t>(value.size())});
    ordered_ = false;
  }
  // The room of a payload's values, taken with the first: the room this
  // thread kept of data gone before, grown as needed.
  void reserveFirst();
  // Indexes the value about to be added: false when its identifier is there.
  bool indexNew(const NameRef& name, int first, std::span<const int> indices);
  // Drops the values of repeated identifiers added since the last time (see inIdentifierOrder).
  void settle() const {
    if (unchecked_) inIdentifierOrder();
  }
  // Whether two entries stand for one identifier.
  bool sameIdentifier(const Entry& a, const Entry& b) const;
  bool isDropped(std::uint32_t position) const { return position < dropped_.size() && dropped_[position]; }
  // The index over every entry, made for the first lookup.
  void makeIndex() const;
  // Identifier order: below 0 when a comes first, 0 for one identifier.
  int compare(const Entry& a, const Entry& b) const;
  bool less(const Entry& a, const Entry& b) const { return compare(a, b) < 0; }
  // Whether b follows a, both of one name, in identifier order.
  bool followsInName(const Entry& a, const Entry& b) const;
  // Byte order of names: a rank per name, equal ranks only for own names
  // between the same two layout texts (rankOwnNames made them).
  std::uint32_t rankOf(const Entry& entry) const {
    if (entry.rank != 0) return entry.rank;
    return ownRanks_[entry.nameId / 2];
  }
  void rankOwnNames() const;
  // Sorts the keys (rankOf << 32 | position, in position order; ranks: their
  // ranks or-ed) in place or into spare (as many behind them): the sorted ones.
  static std::uint64_t* sortByRank(std::uint64_t* keys, std::uint64_t* spare, std::uint32_t ranks);
  // inIdentifierOrder of fewer than kFewEntries entries, none dropped, when
  // their ranks are below kFewRanks and each run of one rank is in
  // identifier order already: false else (order_ is then made anew).
  static constexpr std::size_t kFewEntries = 128;
  static constexpr std::uint32_t kFewRanks = 1u << 13;
  bool orderFew() const;
  // Orders the keys of entries of one rank fully and drops each repeated
  // identifier but its first value: whether one was dropped.
  bool orderRun(std::uint64_t* begin, std::uint64_t* end) const;
  void sortByNode(std::vector<std::uint32_t>& order) const;

  const StoreLayout* layout_ = nullptr;
  std::size_t expectedBytes_ = 0;  // see expectPayload
  std::vector<Entry> entries_;
  // The entries of repeated identifiers dropped (made when the first is).
  mutable std::vector<bool> dropped_;
  mutable std::size_t droppedCount_ = 0;
  DatenImplPool pool_;
  mutable std::size_t textBytes_ = 0;
  // Over all entries once indexed_; then each new value is checked as it is added.
  mutable PositionIndex index_;
  mutable bool indexed_ = false;
  // Values were added without a check for repeated identifiers.
  mutable bool unchecked_ = false;
  // Names outside the layout: id -> text (odd ids), text -> id.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::vector<const std::string*> ownNames_;
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> ownNameIds_;
  // The rank of each own name, made when the data are ordered.
  mutable std::vector<std::uint32_t> ownRanks_;
  mutable std::vector<std::uint32_t> order_;
  // rankOf << 32 | position of each entry while ordering, and room to sort
  // them: sortRoom_ keys, written before they are read.
  mutable std::unique_ptr<std::uint64_t[]> sortKeys_;
  mutable std::size_t sortRoom_ = 0;
  mutable bool ordered_ = true;
};

// Walks a DatenImpl in identifier order; the identifier it answers is its own
// and changes with next().
class DatenIteratorImpl final : public IDatenIterator {
 public:
  explicit DatenIteratorImpl(const DatenImpl& daten) : daten_(&daten), order_(daten.inIdentifierOrder()) {}

  bool hasNext() const override { return position_ < order_.size(); }
  void next() override { ++position_; }
  const IIdentifier& getIdentifier() const override;
  std::string getWert() const override { return std::string(wertView()); }

  // The current value without a copy.
  std::string_view wertView() const { return daten_->valueOf(current()); }

 private:
  const DatenImpl::Entry& current() const;

  const DatenImpl* daten_;
  std::vector<std::uint32_t> order_;
  std::size_t position_ = 0;
  mutable DatenImpl::EntryIdentifier identifier_;
  mutable std::size_t loaded_ = static_cast<std::size_t>(-1);
};

// "/[" first index (unless -2) "]/" then each "/"-segment of the name with its index in brackets.
std::string identifierDisplayText(const IIdentifier& identifier);
void appendIdentifierDisplayText(std::string& text, const IIdentifier& identifier);

}  // namespace dravelrules_51_0
