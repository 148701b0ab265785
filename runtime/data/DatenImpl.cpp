#include "runtime/data/DatenImpl.h"

#include <algorithm>
#include <charconv>

#include "runtime/data/FieldKey.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/data/StoreLayout.h"

namespace dravelrules_51_0 {

bool DatenImpl::lookUpName(std::string_view name, NameRef& ref) const {
  if (layout_ != nullptr) {
    const StoreLayout::NameHit hit = layout_->find(name);
    if (hit.kind != StoreLayout::NameKind::kNone) {
      ref = NameRef{2 * hit.text + 2, hit.node};
      return true;
    }
  }
  const auto own = ownNameIds_.find(name);
  if (own == ownNameIds_.end()) return false;
  ref = NameRef{own->second, -1};
  return true;
}

DatenImpl::NameRef DatenImpl::nameRefFor(std::string_view name) {
  NameRef ref;
  if (lookUpName(name, ref)) return ref;
  const auto id = static_cast<std::uint32_t>(2 * ownNames_.size() + 1);
  const auto inserted = ownNameIds_.emplace(std::string(name), id).first;
  ownNames_.push_back(&inserted->first);
  return NameRef{id, -1};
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

void DatenImpl::add(const NameRef& name, int first, std::span<const int> indices, std::string_view value) {
  if (entries_.empty()) {
    // A payload holds some hundred values.
    entries_.reserve(128);
    pool_.reserve(1024);
  }
  if (indexed_) {
    const auto position = static_cast<std::uint32_t>(entries_.size());
    const auto found = index_.insert(FieldKey::hashOf(name.id, first, indices), position,
                                     [&](std::uint32_t at) { return isEntry(at, name, first, indices); });
    if (!found.second) return;
  } else {
    unchecked_ = true;
  }
  const std::size_t at = pool_.size();
  const std::size_t textAt = pool_.append(indices, value);
  textBytes_ += value.size();
  entries_.push_back(Entry{name.id, name.node, first, static_cast<std::uint32_t>(at),
                           static_cast<std::uint32_t>(indices.size()),
                           static_cast<std::uint32_t>(textAt * sizeof(int)), static_cast<std::uint32_t>(value.size())});
  ordered_ = false;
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

std::uint32_t DatenImpl::rankOf(const Entry& entry) const {
  if (entry.nameId % 2 == 1) return ownRanks_[entry.nameId / 2];
  return layout_->textRank(entry.nameId / 2 - 1);
}

void DatenImpl::rankOwnNames() const {
  if (layout_ != nullptr) {
    for (std::size_t own = ownRanks_.size(); own < ownNames_.size(); ++own)
      ownRanks_.push_back(layout_->rankOf(*ownNames_[own]));
    return;
  }
  // Without a layout every name is an own name: ranks by byte order among them.
  if (ownRanks_.size() == ownNames_.size()) return;
  // The names in byte order, sorted in the buffer of the sort keys (free until the entries are sorted).
  std::vector<std::uint64_t>& byName = sortKeys_;
  byName.reserve(entries_.size());
  byName.resize(ownNames_.size());
  for (std::uint32_t i = 0; i < byName.size(); ++i) byName[i] = i;
  std::sort(byName.begin(), byName.end(),
            [&](std::uint64_t a, std::uint64_t b) { return *ownNames_[a] < *ownNames_[b]; });
  ownRanks_.resize(ownNames_.size());
  for (std::uint32_t place = 0; place < byName.size(); ++place) ownRanks_[byName[place]] = 2 * place + 1;
}

bool DatenImpl::sameIdentifier(const Entry& a, const Entry& b) const {
  const std::span<const int> x = indicesOf(a);
  const std::span<const int> y = indicesOf(b);
  return a.nameId == b.nameId && a.first == b.first && std::equal(x.begin(), x.end(), y.begin(), y.end());
}

bool DatenImpl::less(const Entry& a, const Entry& b) const {
  if (a.nameId != b.nameId) {
    const std::uint32_t x = rankOf(a);
    const std::uint32_t y = rankOf(b);
    if (x != y) return x < y;
    return nameOf(a) < nameOf(b);
  }
  if (a.first != b.first) return a.first < b.first;
  const std::span<const int> x = indicesOf(a);
  const std::span<const int> y = indicesOf(b);
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

const std::vector<std::uint32_t>& DatenImpl::inIdentifierOrder() const {
  if (!ordered_ || order_.size() != entries_.size() - droppedCount_) {
    rankOwnNames();
    // Each entry's rank read once, ahead of its position: most comparisons
    // are settled by the rank, the others (one name) by less.
    sortKeys_.clear();
    sortKeys_.reserve(entries_.size());
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
      if (!isDropped(i)) sortKeys_.push_back(static_cast<std::uint64_t>(rankOf(entries_[i])) << 32 | i);
    }
    std::sort(sortKeys_.begin(), sortKeys_.end(), [&](std::uint64_t a, std::uint64_t b) {
      if (a >> 32 != b >> 32) return a >> 32 < b >> 32;
      return less(entries_[static_cast<std::uint32_t>(a)], entries_[static_cast<std::uint32_t>(b)]);
    });
    if (unchecked_) {
      unchecked_ = false;
      // The values of one identifier (and only those: a name has one id) are
      // equal in the order, so they come next to each other: the first added stays.
      bool repeated = false;
      for (std::size_t i = 1, kept = 0; i < sortKeys_.size(); ++i) {
        if (sortKeys_[i] >> 32 != sortKeys_[kept] >> 32 ||
            !sameIdentifier(entries_[static_cast<std::uint32_t>(sortKeys_[kept])],
                            entries_[static_cast<std::uint32_t>(sortKeys_[i])])) {
          kept = i;
          continue;
        }
        if (static_cast<std::uint32_t>(sortKeys_[i]) < static_cast<std::uint32_t>(sortKeys_[kept])) {
          std::swap(sortKeys_[i], sortKeys_[kept]);
        }
        const auto position = static_cast<std::uint32_t>(sortKeys_[i]);
        dropped_.resize(entries_.size(), false);
        dropped_[position] = true;
        ++droppedCount_;
        textBytes_ -= entries_[position].valueLength;
        repeated = true;
      }
      if (repeated) return inIdentifierOrder();
    }
    order_.resize(sortKeys_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(sortKeys_[i]);
    ordered_ = true;
  }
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
  const auto segments = static_cast<std::size_t>(std::count(name.begin(), name.end(), '/')) + 1;
  const auto appendIndex = [&](std::size_t i) {
    if (i < indices.size()) appendNumber(text, indices[i]);
  };

  text.reserve(text.size() + name.size() + 4 * segments + 11 * (segments + 1) + 4);
  text += "/[";
  if (identifier.getFirstIndex() != -2) appendNumber(text, identifier.getFirstIndex());
  text += "]/";
  std::size_t start = 0;
  std::size_t slash = name.find('/');
  text += name.substr(0, slash);
  text += '[';
  appendIndex(0);
  text += ']';
  if (segments >= 2) {
    text += '/';
    const bool indexPerSegment = segments == indices.size();
    for (std::size_t i = 1; i + 1 < segments; ++i) {
      start = slash + 1;
      slash = name.find('/', start);
      text += name.substr(start, slash - start);
      text += '[';
      if (indexPerSegment) appendIndex(i);
      text += "]/";
    }
    text += name.substr(slash + 1);
    text += '[';
    if (!indices.empty()) appendNumber(text, indices.back());
    text += ']';
  }
}

}  // namespace dravelrules_51_0
