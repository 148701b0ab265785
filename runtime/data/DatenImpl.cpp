#include "runtime/data/DatenImpl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <utility>

#include "base/ThreadKept.h"
#include "runtime/data/FieldKey.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/data/StoreLayout.h"

namespace dravelrules_51_0 {

bool DatenImpl::lookUpName(std::string_view name, NameRef& ref) const {
  if (layout_ != nullptr) {
    const StoreLayout::NameHit hit = layout_->find(name);
    if (hit.kind != StoreLayout::NameKind::kNone) {
      // Ranked only for a value that goes in (see nameRefFor).
      ref = NameRef{2 * hit.text + 2, 0, hit.node};
      return true;
    }
  }
  const auto own = ownNameIds_.find(name);
  if (own == ownNameIds_.end()) return false;
  ref = NameRef{own->second, 0, -1};
  return true;
}

DatenImpl::NameRef DatenImpl::nameRefFor(std::string_view name) {
  NameRef ref;
  if (lookUpName(name, ref)) {
    if (ref.id % 2 == 0) ref.rank = layout_->textRank(ref.id / 2 - 1);
    return ref;
  }
  const auto id = static_cast<std::uint32_t>(2 * ownNames_.size() + 1);
  const auto inserted = ownNameIds_.emplace(std::string(name), id).first;
  ownNames_.push_back(&inserted->first);
  return NameRef{id, 0, -1};
}

std::string_view DatenImpl::nameOfId(std::uint32_t nameId) const {
  if (nameId % 2 == 1) return *ownNames_[nameId / 2];
  return layout_->text(nameId / 2 - 1);
}

bool DatenImpl::isEntry(std::uint32_t position, const NameRef& name, int first, std::span<const int> indices) const {
  const Entry& e = entries_[position];
  const std::span<const int> own = indicesOf(e);
  return e.nameId == name.id && e.first == first && std::equal(own.begin(), own.end(), indices.begin(), indices.end());
}

std::uint32_t DatenImpl::findEntry(const NameRef& name, int first, std::span<const int> indices) const {
  settle();
  if (!indexed_) makeIndex();
  return index_.find(FieldKey::hashOf(name.id, first, indices),
                     [&](std::uint32_t position) { return isEntry(position, name, first, indices); });
}

namespace {

// The emptied room of data gone before, a few per thread (data live side by
// side, as a transfer's blocks do). Kept only up to a size: the room a large
// payload grew to is given back to the heap.
struct KeptRooms {
  struct Room {
    std::vector<DatenImpl::Entry> entries;
    DatenImplPool pool;
    std::vector<std::uint32_t> order;
    std::unique_ptr<std::uint64_t[]> sortKeys;
    std::size_t sortRoom = 0;
  };
  static constexpr std::size_t kMostEntries = 4096;
  static constexpr std::size_t kMostUnits = 32768;

  std::array<Room, 4> rooms;
  std::size_t count = 0;
};

}  // namespace

DatenImpl::~DatenImpl() {
  if (entries_.capacity() == 0 || entries_.capacity() > KeptRooms::kMostEntries ||
      pool_.capacity() > KeptRooms::kMostUnits || order_.capacity() > KeptRooms::kMostEntries ||
      sortRoom_ > 2 * KeptRooms::kMostEntries) {
    return;
  }
  KeptRooms* kept = olva::base::ThreadOwned<KeptRooms>::get();
  if (kept == nullptr || kept->count == kept->rooms.size()) return;
  KeptRooms::Room& room = kept->rooms[kept->count++];
  entries_.clear();
  pool_.clear();
  order_.clear();
  room.entries = std::move(entries_);
  room.pool = std::move(pool_);
  room.order = std::move(order_);
  room.sortKeys = std::move(sortKeys_);
  room.sortRoom = sortRoom_;
}

void DatenImpl::reserveFirst() {
  KeptRooms* kept = olva::base::ThreadOwned<KeptRooms>::get();
  if (kept != nullptr && kept->count > 0 && pool_.size() == 0 && order_.empty() && sortKeys_ == nullptr) {
    KeptRooms::Room& room = kept->rooms[--kept->count];
    entries_ = std::move(room.entries);
    pool_ = std::move(room.pool);
    order_ = std::move(room.order);
    sortKeys_ = std::move(room.sortKeys);
    sortRoom_ = std::exchange(room.sortRoom, 0);
  }
  // A payload holds some hundred values; a large one grows on by doubling.
  constexpr std::size_t MOST_BYTES = std::size_t{1} << 21;
  const std::size_t bytes = std::min(expectedBytes_, MOST_BYTES);
  entries_.reserve(std::max<std::size_t>(128, bytes / 48));
  pool_.reserve(std::max<std::size_t>(1024, bytes / 6));
}

bool DatenImpl::indexNew(const NameRef& name, int first, std::span<const int> indices) {
  const auto position = static_cast<std::uint32_t>(entries_.size());
  return index_
      .insert(FieldKey::hashOf(name.id, first, indices), position,
              [&](std::uint32_t at) { return isEntry(at, name, first, indices); })
      .second;
}

void DatenImpl::makeIndex() const {
  index_.reserve(entries_.size());
  for (std::uint32_t position = 0; position < entries_.size(); ++position) {
    if (isDropped(position)) continue;
    const Entry& e = entries_[position];
    // Settled: no two entries stand for one identifier.
    index_.insert(FieldKey::hashOf(e.nameId, e.first, indicesOf(e)), position, [](std::uint32_t) { return false; });
  }
  indexed_ = true;
}

std::string DatenImpl::getWert(const IIdentifier& identifier) const {
  NameRef name;
  if (!lookUpName(identifier.getName(), name)) return std::string();
  const std::uint32_t position = findEntry(name, identifier.getFirstIndex(), identifier.getIndices());
  return position == PositionIndex::npos ? std::string() : std::string(valueOf(entries_[position]));
}

std::string DatenImpl::toText(const IIdentifier& identifier) const { return identifierDisplayText(identifier); }

void DatenImpl::appendText(std::string& text, const IIdentifier& identifier) const {
  appendIdentifierDisplayText(text, identifier);
}

IDatenIterator* DatenImpl::createIterator() const { return new DatenIteratorImpl(*this); }

void DatenImpl::addWert(const IIdentifier& identifier, const std::string& value) {
  add(nameRefFor(identifier.getName()), identifier.getFirstIndex(), identifier.getIndices(), value);
}

void DatenImpl::rankOwnNames() const {
  if (layout_ != nullptr) {
    for (std::size_t own = ownRanks_.size(); own < ownNames_.size(); ++own)
      ownRanks_.push_back(layout_->rankOf(*ownNames_[own]));
    return;
  }
  // Without a layout every name is an own name: ranks by byte order among them.
  if (ownRanks_.size() == ownNames_.size()) return;
  std::vector<std::uint32_t> byName(ownNames_.size());
  for (std::uint32_t i = 0; i < byName.size(); ++i) byName[i] = i;
  std::sort(byName.begin(), byName.end(),
            [&](std::uint32_t a, std::uint32_t b) { return *ownNames_[a] < *ownNames_[b]; });
  ownRanks_.resize(ownNames_.size());
  for (std::uint32_t place = 0; place < byName.size(); ++place) ownRanks_[byName[place]] = 2 * place + 1;
}

bool DatenImpl::sameIdentifier(const Entry& a, const Entry& b) const {
  const std::span<const int> x = indicesOf(a);
  const std::span<const int> y = indicesOf(b);
  return a.nameId == b.nameId && a.first == b.first && std::equal(x.begin(), x.end(), y.begin(), y.end());
}

int DatenImpl::compare(const Entry& a, const Entry& b) const {
  if (a.nameId != b.nameId) {
    const std::uint32_t x = rankOf(a);
    const std::uint32_t y = rankOf(b);
    if (x != y) return x < y ? -1 : 1;
    if (const int names = nameOf(a).compare(nameOf(b)); names != 0) return names;
  }
  if (a.first != b.first) return a.first < b.first ? -1 : 1;
  const std::span<const int> x = indicesOf(a);
  const std::span<const int> y = indicesOf(b);
  const auto [i, j] = std::mismatch(x.begin(), x.end(), y.begin(), y.end());
  if (i != x.end() && j != y.end()) return *i < *j ? -1 : 1;
  return i != x.end() ? 1 : j != y.end() ? -1 : 0;
}

bool DatenImpl::followsInName(const Entry& a, const Entry& b) const {
  if (a.nameId != b.nameId) return false;
  if (a.first != b.first) return a.first < b.first;
  const int* x = pool_.data() + a.indexBegin;
  const int* y = pool_.data() + b.indexBegin;
  const std::uint32_t common = std::min(a.levelCount, b.levelCount);
  std::uint32_t i = 0;
  while (i < common && x[i] == y[i]) ++i;
  return i < common ? x[i] < y[i] : a.levelCount < b.levelCount;
}

bool DatenImpl::orderRun(std::uint64_t* begin, std::uint64_t* end) const {
  const auto entryOf = [this](std::uint64_t key) -> const Entry& { return entries_[static_cast<std::uint32_t>(key)]; };
  // The first added of one identifier comes first.
  std::sort(begin, end, [&](std::uint64_t a, std::uint64_t b) {
    const int order = compare(entryOf(a), entryOf(b));
    return order != 0 ? order < 0 : a < b;
  });
  bool repeated = false;
  for (std::uint64_t *at = begin + 1, *kept = begin; at < end; ++at) {
    if (!sameIdentifier(entryOf(*kept), entryOf(*at))) {
      kept = at;
      continue;
    }
    const auto position = static_cast<std::uint32_t>(*at);
    dropped_.resize(entries_.size(), false);
    dropped_[position] = true;
    ++droppedCount_;
    textBytes_ -= entries_[position].valueLength;
    repeated = true;
  }
  return repeated;
}

std::uint64_t* DatenImpl::sortByRank(std::uint64_t* keys, std::uint64_t* spare, std::uint32_t ranks) {
  const auto count = static_cast<std::size_t>(spare - keys);
  if (count < 2) return keys;
  // Least significant byte first; each pass keeps the order of equal bytes.
  // The counts of all passes are taken in one go.
  unsigned passes = 0;
  while (passes < 4 && (ranks >> (8 * passes)) != 0) ++passes;
  std::uint32_t starts[4][256] = {};
  for (std::size_t k = 0; k < count; ++k) {
    const auto rank = static_cast<std::uint32_t>(keys[k] >> 32);
    ++starts[0][rank & 0xFF];
    ++starts[1][(rank >> 8) & 0xFF];
    for (unsigned pass = 2; pass < passes; ++pass) ++starts[pass][(rank >> (8 * pass)) & 0xFF];
  }
  for (unsigned pass = 0; pass < passes; ++pass) {
    const unsigned shift = 32 + 8 * pass;
    std::uint32_t* const start = starts[pass];
    if (start[(keys[0] >> shift) & 0xFF] == count) continue;
    // No digit is above the or-ed ranks' one.
    const std::uint32_t digits = std::min<std::uint32_t>(ranks >> (8 * pass), 255) + 1;
    for (std::uint32_t digit = 0, sum = 0; digit < digits; ++digit) {
      const std::uint32_t n = start[digit];
      start[digit] = sum;
      sum += n;
    }
    for (std::size_t k = 0; k < count; ++k) spare[start[(keys[k] >> shift) & 0xFF]++] = keys[k];
    std::swap(keys, spare);
  }
  return keys;
}

// Each rank's entries chained in position order, the ranks walked in order
// by a bit per rank: no sort, whose work the entries, most of them in order
// already, would not save.
bool DatenImpl::orderFew() const {
  constexpr std::uint8_t END = 0xFF;  // no entry: kFewEntries entries number below it
  std::uint64_t present[kFewRanks / 64] = {};
  // Read only where present has the rank's bit, so written first.
  std::uint8_t first[kFewRanks];
  std::uint8_t next[kFewEntries];
  std::uint32_t top = 0;
  for (auto k = static_cast<std::uint32_t>(entries_.size()); k-- > 0;) {
    const std::uint32_t rank = rankOf(entries_[k]);
    if (rank >= kFewRanks) return false;
    top = std::max(top, rank);
    std::uint64_t& word = present[rank / 64];
    const std::uint64_t bit = std::uint64_t{1} << (rank % 64);
    next[k] = (word & bit) != 0 ? first[rank] : END;
    word |= bit;
    first[rank] = static_cast<std::uint8_t>(k);
  }
  order_.resize(entries_.size());
  std::uint32_t* out = order_.data();
  for (std::uint32_t w = 0; w <= top / 64; ++w) {
    for (std::uint64_t word = present[w]; word != 0; word &= word - 1) {
      std::uint8_t k = first[64 * w + static_cast<unsigned>(std::countr_zero(word))];
      *out++ = k;
      for (std::uint8_t n = next[k]; n != END; k = n, n = next[k]) {
        if (!followsInName(entries_[k], entries_[n])) return false;
        *out++ = n;
      }
    }
  }
  return true;
}

// Sorted by rank and then position, the values of one name follow each other
// in the order they were added, which most often is their identifier order:
// only the runs of one rank that are not are ordered further.
const std::vector<std::uint32_t>& DatenImpl::inIdentifierOrder() const {
  if (ordered_ && order_.size() == entries_.size() - droppedCount_) return order_;
  rankOwnNames();
  // A payload's values: none dropped, each name's values in order.
  if (droppedCount_ == 0 && entries_.size() < kFewEntries && orderFew()) {
    unchecked_ = false;
    ordered_ = true;
    return order_;
  }
  const std::size_t count = entries_.size() - droppedCount_;
  // Room for the keys and, behind them, for the radix sort's second copy.
  if (sortKeys_ == nullptr || sortRoom_ < 2 * count) {
    sortRoom_ = 2 * count;
    sortKeys_.reset(new std::uint64_t[sortRoom_]);
  }
  std::uint64_t* keys = sortKeys_.get();
  std::uint32_t ranks = 0;
  const auto keyOf = [&](std::uint32_t i) {
    const std::uint32_t rank = rankOf(entries_[i]);
    ranks |= rank;
    return static_cast<std::uint64_t>(rank) << 32 | i;
  };
  if (droppedCount_ == 0) {
    for (std::uint32_t i = 0; i < count; ++i) keys[i] = keyOf(i);
  } else {
    for (std::uint32_t i = 0, k = 0; i < entries_.size(); ++i) {
      if (!isDropped(i)) keys[k++] = keyOf(i);
    }
  }
  keys = sortByRank(keys, keys + count, ranks);
  const auto entryAt = [&](std::size_t k) -> const Entry& { return entries_[static_cast<std::uint32_t>(keys[k])]; };
  bool repeated = false;
  for (std::size_t k = 1; k < count; ++k) {
    if ((keys[k] ^ keys[k - 1]) >> 32 != 0) continue;
    const std::size_t begin = k - 1;
    bool inOrder = true;
    for (; k < count && (keys[k] ^ keys[begin]) >> 32 == 0; ++k) {
      inOrder = inOrder && followsInName(entryAt(k - 1), entryAt(k));
    }
    if (!inOrder) repeated = orderRun(keys + begin, keys + k) || repeated;
  }
  // Values that stand for one identifier were dropped: none is left unchecked.
  unchecked_ = false;
  order_.resize(count);
  std::size_t kept = 0;
  if (!repeated) {
    for (; kept < count; ++kept) order_[kept] = static_cast<std::uint32_t>(keys[kept]);
  } else {
    for (std::size_t k = 0; k < count; ++k) {
      const auto position = static_cast<std::uint32_t>(keys[k]);
      if (!isDropped(position)) order_[kept++] = position;
    }
  }
  order_.resize(kept);
  ordered_ = true;
  return order_;
}

void DatenImpl::sortByNode(std::vector<std::uint32_t>& order) const {
  rankOwnNames();
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    if (x.node != y.node) return x.node < y.node;
    return less(x, y);
  });
}

const DatenImpl::Entry& DatenIteratorImpl::current() const {
  if (position_ >= order_.size()) throw std::out_of_range("invalid vector subscript");
  return daten_->entry(order_[position_]);
}

void DatenImpl::EntryIdentifier::load(const DatenImpl& daten, const Entry& entry) {
  daten_ = &daten;
  nameId_ = entry.nameId;
  named_ = false;
  const std::span<const int> indices = daten.indicesOf(entry);
  indices_.assign(indices.begin(), indices.end());
  first_ = entry.first;
}

const std::string& DatenImpl::EntryIdentifier::getName() const {
  if (!named_) {
    name_.assign(daten_->nameOfId(nameId_));
    named_ = true;
  }
  return name_;
}

IIdentifier* DatenImpl::EntryIdentifier::clone() const { return new RtExternalIdentifier(getName(), indices_, first_); }

const IIdentifier& DatenIteratorImpl::getIdentifier() const {
  if (loaded_ != position_) {
    identifier_.load(*daten_, current());
    loaded_ = position_;
  }
  return identifier_;
}

namespace {

void appendNumber(std::string& text, int value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

}  // namespace

std::string identifierDisplayText(const IIdentifier& identifier) {
  std::string text;
  appendIdentifierDisplayText(text, identifier);
  return text;
}

void appendIdentifierDisplayText(std::string& text, const IIdentifier& identifier) {
  // The segments are the pieces between the slashes of the name; the room
  // reserved holds every piece, bracket and number, so that one allocation
  // at most is made.
  const std::string_view name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  std::size_t segments = 1;
  for (std::size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1)) {
    ++segments;
  }
  text.reserve(text.size() + name.size() + 4 * segments + 11 * (segments + 1) + 4);
  text += "/[";
  if (identifier.getFirstIndex() != -2) appendNumber(text, identifier.getFirstIndex());
  text += "]/";
  // The first segment takes the first index, a last one the last, those in
  // between theirs only when each segment has one.
  const bool indexPerSegment = segments == indices.size();
  for (std::size_t i = 0, start = 0; i < segments; ++i) {
    const bool last = i + 1 == segments;
    const std::size_t end = last ? name.size() : name.find('/', start);
    text += name.substr(start, end - start);
    text += '[';
    if (!indices.empty() && (i == 0 || last || indexPerSegment)) {
      appendNumber(text, i == 0 ? indices.front() : last ? indices.back() : indices[i]);
    }
    text += ']';
    if (!last) text += '/';
    start = end + 1;
  }
}

}  // namespace dravelrules_51_0
