#include "runtime/xml/KXMLWriterInternal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "base/ThreadKept.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/xml/KXMLEscape.h"
#include "runtime/xml/KXMLWriterNodeSource.h"

namespace dravelrules_51_0 {

namespace {

using Node = KXMLWriterLayout::Node;

// One word of a key: the rank of the level's container or field, then its
// repetition index, so that words compare as (rank, index).
std::uint64_t keyWord(std::uint32_t rank, int index) {
  return (static_cast<std::uint64_t>(rank) << 32) | (static_cast<std::uint32_t>(index) ^ 0x80000000u);
}
int indexOf(std::uint64_t word) { return static_cast<int>(static_cast<std::uint32_t>(word) ^ 0x80000000u); }
std::uint32_t rankOf(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32); }

struct Entry {
  std::size_t key;  // its first word in the keys
  // The value: where the data hold it, or, until all are collected, where it lies in the scratch values.
  const char* value;
  std::size_t valueOffset;
  std::size_t valueLength;
  int field;
  int firstIndex;
  std::uint16_t depth;
};

// Entry::valueOffset of a value seen where the data hold it.
constexpr std::size_t kInPlace = ~std::size_t{0};

// Bits needed to write a number up to most.
unsigned bitsFor(std::uint64_t most) { return most == 0 ? 0u : 64u - static_cast<unsigned>(__builtin_clzll(most)); }

// Per level of the keys collected, the bits of all ranks and indices or-ed
// together: bounds for the widths they need.
struct KeyBounds {
  static constexpr std::size_t kLevels = 8;
  std::array<std::uint32_t, kLevels> ranks{};
  std::array<std::uint32_t, kLevels> indices{};
  std::size_t levels = 0;
  bool tooDeep = false;
};

// Packs each entry's key into one number that orders as the key does, when
// no index is negative and every level's rank and index fit in a word
// together with the entry's position: per level, from the first one as the
// highest bits, the rank + 1 (0 where the key has no such level, so that a
// key comes before those it begins) and the index; below them the position.
// False when they do not fit.
bool packKeys(const std::vector<Entry>& entries, const std::uint64_t* keys, const KeyBounds& bounds,
              std::vector<std::uint64_t>& packed) {
  constexpr std::size_t kLevels = KeyBounds::kLevels;
  if (bounds.tooDeep) return false;
  const std::size_t levels = bounds.levels;
  std::array<unsigned, kLevels> rankBits{};
  std::array<unsigned, kLevels> indexBits{};
  const unsigned positionBits = bitsFor(entries.size() - 1);
  unsigned total = positionBits;
  for (std::size_t level = 0; level < levels; ++level) {
    if ((bounds.indices[level] & 0x80000000u) != 0) return false;
    rankBits[level] = bitsFor(std::uint64_t{bounds.ranks[level]} + 1);
    indexBits[level] = bitsFor(bounds.indices[level]);
    total += rankBits[level] + indexBits[level];
  }
  if (total > 64) return false;
  packed.resize(entries.size());
  for (std::size_t position = 0; position < entries.size(); ++position) {
    const Entry& entry = entries[position];
    std::uint64_t number = 0;
    for (std::size_t level = 0; level < levels; ++level) {
      std::uint64_t part = 0;
      if (level < entry.depth) {
        const std::uint64_t word = keys[entry.key + level];
        const auto index = static_cast<std::uint32_t>(indexOf(word));
        part = ((std::uint64_t{rankOf(word)} + 1) << indexBits[level]) | index;
      }
      const unsigned width = rankBits[level] + indexBits[level];
      number = width == 64 ? part : (number << width) | part;
    }
    packed[position] = positionBits == 0 ? number : (number << positionBits) | position;
  }
  return true;
}

// Sorted by key: word by word, a key before those it begins. Where the keys
// fit, plain numbers are sorted and the entries put in their order after.
void sortByKey(std::vector<Entry>& entries, const std::uint64_t* keys, const KeyBounds& bounds,
               std::vector<std::uint64_t>& packed, std::vector<Entry>& sorted) {
  if (entries.size() < 2) return;
  if (packKeys(entries, keys, bounds, packed)) {
    std::sort(packed.begin(), packed.end());
    const std::uint64_t positionMask = (std::uint64_t{1} << bitsFor(entries.size() - 1)) - 1;
    sorted.resize(entries.size());
    for (std::size_t i = 0; i < packed.size(); ++i) sorted[i] = entries[packed[i] & positionMask];
    entries.swap(sorted);
    return;
  }
  std::sort(entries.begin(), entries.end(), [keys](const Entry& a, const Entry& b) {
    const std::uint64_t* ka = keys + a.key;
    const std::uint64_t* kb = keys + b.key;
    const std::size_t common = std::min(a.depth, b.depth);
    for (std::size_t i = 0; i < common; ++i) {
      if (ka[i] != kb[i]) return ka[i] < kb[i];
    }
    return a.depth < b.depth;
  });
}

// A place where the gap check found indices that are not 1 to n: the children
// of one name below the group instance given by the first words of an entry's key.
struct Gap {
  std::size_t entry;
  std::size_t level;
};

std::invalid_argument notModelled(const std::string& name) {
  return std::invalid_argument("The field identifier '" + name + "' is not modelled in the meta data.");
}

std::invalid_argument notOneIndexPerLevel(const std::string& name) {
  return std::invalid_argument("The field identifier '" + name + "' does not carry one index per path level.");
}

// Buffers above this size are given back after a write.
constexpr std::size_t kKeptCapacity = std::size_t{1} << 20;

template <class Buffer>
void trim(Buffer& buffer) {
  buffer.clear();
  if (buffer.capacity() > kKeptCapacity) Buffer().swap(buffer);
}

}  // namespace

// The layout nodes last found for names, by the address of the name's text:
// data that keep each name in one place are walked without hashing them. A
// remembered node is taken only when the layout answers it for the name, so
// that the memo never changes what is found.
class NameMemo {
 public:
  // Asks for all its lines at once: a write comes seldom enough that they
  // are out of the cache, and one by one each lookup would wait for its own.
  void prefetch() const {
#pragma GCC unroll 64
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) __builtin_prefetch(slots_.data() + bucket * kWays);
  }

  const Node* find(const KXMLWriterLayout& layout, std::string_view name) {
    Slot* bucket = bucketOf(name.data());
    for (std::size_t way = 0; way < kWays; ++way) {
      if (bucket[way].text != name.data()) continue;
      if (const Node* node = layout.foundAt(bucket[way].node, name)) return node;
    }
    const Node* node = layout.find(name);
    if (node != nullptr) {
      // The newest first; the oldest drops out of a full bucket.
      std::move_backward(bucket, bucket + kWays - 1, bucket + kWays);
      bucket[0] = Slot{name.data(), layout.position(*node)};
    }
    return node;
  }

 private:
  struct Slot {
    const char* text = nullptr;
    int node = -1;
  };
  // Buckets of one cache line.
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kBuckets = 64;
  Slot* bucketOf(const char* text) {
    const auto hash = (reinterpret_cast<std::uintptr_t>(text) * 0x9E3779B97F4A7C15ull) >> 58;
    return slots_.data() + static_cast<std::size_t>(hash) * kWays;
  }
  alignas(64) std::array<Slot, kWays * kBuckets> slots_{};
};

struct KXMLWriterInternal::Scratch {
  NameMemo names;
  std::vector<Entry> entries;
  std::vector<Entry> sorted;
  std::vector<std::uint64_t> keys;
  std::vector<std::uint64_t> packed;
  KeyBounds bounds;
  std::string values;
  std::string text;
  std::string attachments;
  // The length of the text written last into an empty target: room taken
  // for the next one.
  std::size_t lastLength = 0;

  void release() {
    trim(entries);
    trim(sorted);
    trim(keys);
    trim(packed);
    trim(values);
    trim(text);
    trim(attachments);
  }
};

// Where the values of one part of the document go: the main text or the attachments.
struct KXMLWriterInternal::Cursor {
  Cursor(std::string& text, std::size_t base, std::string_view pending) : text(text), base(base), pending(pending) {}

  std::string& text;
  std::size_t base;          // levels above it are not written
  std::string_view pending;  // attributes of the first element written here
  const Entry* last = nullptr;
  std::span<const int> lastChain;
  std::size_t open = 0;  // levels of the groups around the last value
};

namespace {

// A write started from inside another one on this thread gets buffers of its own.
template <class Scratch, class Work>
void withScratch(Work work) {
  const olva::base::KeptLease<Scratch> lease([] { return std::make_unique<Scratch>(); });
  Scratch& scratch = lease.get();
  struct Release {
    Scratch& scratch;
    ~Release() { scratch.release(); }
  } release{scratch};
  work(scratch);
}

}  // namespace

void KXMLWriterInternal::write(std::string& out, const IDaten& daten, const IRabeDaten* rabeDaten) const {
  withScratch<Scratch>([&](Scratch& scratch) {
    if (!out.empty()) {
      appendTo(scratch, scratch.text, daten, rabeDaten);
      out.assign(scratch.text);
      return;
    }
    // Into out without a copy.
    out.reserve(std::min(scratch.lastLength, kKeptCapacity));
    appendTo(scratch, out, daten, rabeDaten);
    scratch.lastLength = out.size();
  });
}

void KXMLWriterInternal::append(std::string& out, const IDaten& daten, const IRabeDaten* rabeDaten) const {
  withScratch<Scratch>([&](Scratch& scratch) { appendTo(scratch, out, daten, rabeDaten); });
}

void KXMLWriterInternal::appendTo(Scratch& scratch, std::string& out, const IDaten& daten,
                                  const IRabeDaten* rabeDaten) const {
  collect(daten, scratch);
  sortByKey(scratch.entries, scratch.keys.data(), scratch.bounds, scratch.packed, scratch.sorted);
  checkGaps(scratch);
  if (layout_.rootAttributesError()) throw std::invalid_argument(*layout_.rootAttributesError());
  const bool rabe = layout_.writeRabe() && rabeDaten != nullptr;
  const std::string withRabe = rabe ? rabeAttributes(*rabeDaten) : std::string();
  const std::string_view rootAttributes = rabe ? std::string_view(withRabe) : std::string_view(layout_.rootAttributes());
  const std::size_t start = out.size();
  try {
    writeText(scratch, out, rootAttributes, rabeDaten);
  } catch (...) {
    out.resize(start);
    throw;
  }
}

void KXMLWriterInternal::collect(const IDaten& daten, Scratch& scratch) const {
  KeyBounds bounds;  // local while collecting, so that stores into the keys need not reload it
  const std::unique_ptr<IDatenIterator> it(daten.createIterator());
  const auto* kept = dynamic_cast<const KXMLWriterNodeSource*>(it.get());
  if (kept == nullptr) scratch.names.prefetch();
  for (; it->hasNext(); it->next()) {
    const IIdentifier& identifier = it->getIdentifier();
    int position = kept != nullptr ? kept->writerNode(layout_) : KXMLWriterNodeSource::kNotKept;
    if (position == KXMLWriterNodeSource::kNotKept) {
      const Node* node = scratch.names.find(layout_, identifier.getName());
      position = node == nullptr ? -1 : layout_.position(*node);
    }
    if (position < 0) {
      checkUnlisted(identifier);
      continue;
    }
    const KXMLWriterLayout::Brief& node = layout_.brief(position);
    if (!node.written) continue;
    const std::vector<int>& indices = identifier.getIndices();
    if (indices.size() != node.depth) throw notOneIndexPerLevel(identifier.getName());
    const std::span<const std::uint32_t> ranks = layout_.chainRanks(node);
    const std::size_t key = scratch.keys.size();
    for (std::size_t level = 0; level < ranks.size(); ++level) {
      scratch.keys.push_back(keyWord(ranks[level], indices[level]));
    }
    if (ranks.size() <= KeyBounds::kLevels) {
      bounds.levels = std::max(bounds.levels, ranks.size());
      for (std::size_t level = 0; level < ranks.size(); ++level) {
        bounds.ranks[level] |= ranks[level];
        bounds.indices[level] |= static_cast<std::uint32_t>(indices[level]);
      }
    } else {
      bounds.tooDeep = true;
    }
    std::string_view value;
    std::size_t offset = kInPlace;
    std::size_t length = 0;
    if (it->viewWert(value)) {
      length = value.size();
    } else {
      offset = scratch.values.size();
      it->appendWert(scratch.values);
      length = scratch.values.size() - offset;
    }
    scratch.entries.push_back(Entry{key, value.data(), offset, length, position, identifier.getFirstIndex(), node.depth});
  }
  for (Entry& entry : scratch.entries) {
    if (entry.valueOffset != kInPlace) entry.value = scratch.values.data() + entry.valueOffset;
  }
  scratch.bounds = bounds;
}

void KXMLWriterInternal::checkUnlisted(const IIdentifier& identifier) const {
  const std::string& name = identifier.getName();
  const MetaParameter path{boost::any(name)};
  const MetaWert container = metaModel_.getWertParams(KEY_MetaContainer, path);
  if (const auto* c = boost::any_cast<const IMetaContainer*>(&container); c != nullptr && *c != nullptr) return;
  const MetaWert found = metaModel_.getWertParams(KEY_MetaFeld, path);
  const auto* feld = boost::any_cast<const IMetaFeld*>(&found);
  if (feld == nullptr || *feld == nullptr) throw notModelled(name);
  const MetaWert& transient = (*feld)->getWert(KEY_TransientField);
  if (const bool* flag = boost::any_cast<bool>(&transient); flag != nullptr && *flag) return;
  const auto levels = static_cast<std::size_t>(std::count(name.begin(), name.end(), '/'));
  if (name.empty() || name.front() != '/' || levels != identifier.getIndices().size()) throw notOneIndexPerLevel(name);
  // A field of that path that no container lists has no place in the document.
  throw notModelled(name);
}

// Sorted by key, the children of one name below one group instance follow
// each other, by index: each must be 1 or one more than the one before. Of
// several gaps, the one reported is the first in the order the children's
// lists are checked: a group's descendants before the group, groups in
// document order, at one group the names in text order.
void KXMLWriterInternal::checkGaps(const Scratch& scratch) const {
  const std::vector<Entry>& entries = scratch.entries;
  const std::uint64_t* keys = scratch.keys.data();
  const auto pathOf = [&](const Gap& gap) {
    const Entry& entry = entries[gap.entry];
    return layout_.node(layout_.chain(layout_.node(entry.field))[gap.level]).path;
  };
  const auto before = [&](const Gap& a, const Gap& b) {
    const std::uint64_t* ka = keys + entries[a.entry].key;
    const std::uint64_t* kb = keys + entries[b.entry].key;
    std::size_t common = 0;
    while (common < a.level && common < b.level && ka[common] == kb[common]) ++common;
    if (common == a.level && common == b.level) return pathOf(a) < pathOf(b);
    if (common == a.level) return false;  // a's group holds b's
    if (common == b.level) return true;
    return ka[common] < kb[common];
  };
  bool found = false;
  Gap first{};
  const auto record = [&](std::size_t entry, std::size_t level) {
    const Gap gap{entry, level};
    if (!found || before(gap, first)) first = gap;
    found = true;
  };
  for (std::size_t j = 0; j < entries.size(); ++j) {
    const Entry& entry = entries[j];
    const std::uint64_t* key = keys + entry.key;
    std::size_t shared = 0;
    const std::uint64_t* previous = nullptr;
    std::size_t previousDepth = 0;
    if (j > 0) {
      previous = keys + entries[j - 1].key;
      previousDepth = entries[j - 1].depth;
      const std::size_t common = std::min<std::size_t>(previousDepth, entry.depth);
      while (shared < common && previous[shared] == key[shared]) ++shared;
      if (shared == entry.depth) {
        record(j, shared - 1);  // the same value twice
        continue;
      }
    }
    for (std::size_t level = shared; level < entry.depth; ++level) {
      const bool sameName = previous != nullptr && level == shared && level < previousDepth &&
                            rankOf(previous[level]) == rankOf(key[level]);
      const int expected = sameName ? indexOf(previous[level]) + 1 : 1;
      if (indexOf(key[level]) != expected) record(j, level);
    }
  }
  if (found) throw std::invalid_argument("The given data contains gaps (see " + std::string(pathOf(first)) + ").");
}

std::string KXMLWriterInternal::rabeAttributes(const IRabeDaten& rabeDaten) const {
  std::string attributes = layout_.rootAttributes();
  const std::string rabeId = rabeDaten.getRabeId();
  if (!rabeId.empty()) appendXmlAttribute(attributes, "rabeId", rabeId);
  const std::string verifikationsId = rabeDaten.getVerifikationsId();
  if (!verifikationsId.empty()) appendXmlAttribute(attributes, "verifikationsId", verifikationsId);
  return attributes;
}

void KXMLWriterInternal::writeText(Scratch& scratch, std::string& text, std::string_view rootAttributes,
                                   const IRabeDaten* rabeDaten) const {
  const std::string& rootName = layout_.rootElementName();
  const std::size_t start = text.size();
  const bool modern = layout_.modernSchema();
  const bool rabe = layout_.writeRabe() && rabeDaten != nullptr;
  if (layout_.ownRoot()) text.append("<").append(rootName).append(rootAttributes).append(">");
  Cursor main{text, 0, layout_.ownRoot() ? std::string_view() : rootAttributes};
  Cursor attachments{scratch.attachments, modern ? 1u : 0u, layout_.attachmentAttributes()};

  const auto startTag = [](Cursor& cursor, const Node& node, std::string_view attribute) {
    if (attribute.empty() && cursor.pending.empty()) {
      cursor.text.append(node.startTag);
      return;
    }
    cursor.text.append(node.startTag.substr(0, node.startTag.size() - 1)).append(attribute).append(cursor.pending);
    cursor.text += '>';
    cursor.pending = {};
  };
  const auto closeGroups = [&](Cursor& cursor, std::size_t keep) {
    for (std::size_t level = cursor.open; level-- > keep;) {
      if (level >= cursor.base) cursor.text.append(layout_.node(cursor.lastChain[level]).endTag);
    }
  };
  std::string referenzAttribute;
  const auto put = [&](Cursor& cursor, const Entry& entry, std::span<const int> chain, const std::uint64_t* key) {
    std::size_t shared = 0;
    if (cursor.last != nullptr) {
      const std::uint64_t* lastKey = scratch.keys.data() + cursor.last->key;
      const std::size_t groups = std::min<std::size_t>(cursor.open, entry.depth - 1u);
      while (shared < groups && lastKey[shared] == key[shared]) ++shared;
    }
    closeGroups(cursor, shared);
    for (std::size_t level = shared; level + 1 < entry.depth; ++level) {
      if (level >= cursor.base) startTag(cursor, layout_.node(chain[level]), {});
    }
    const Node& field = layout_.node(entry.field);
    referenzAttribute.clear();
    if (rabe) {
      std::vector<int> indices(entry.depth);
      for (std::size_t level = 0; level < entry.depth; ++level) indices[level] = indexOf(key[level]);
      const std::string referenzId =
          rabeDaten->getReferenzId(RtExternalIdentifier(std::string(field.path), std::move(indices), entry.firstIndex));
      if (!referenzId.empty()) appendXmlAttribute(referenzAttribute, "referenzId", referenzId);
    }
    startTag(cursor, field, referenzAttribute);
    appendXmlEscaped(cursor.text, std::string_view(entry.value, entry.valueLength), false, field.path);
    cursor.text.append(field.endTag);
    cursor.last = &entry;
    cursor.lastChain = chain;
    cursor.open = entry.depth - 1u;
  };

  // With a modern schema, of each attachments group only its first child named "Anhaenge".
  bool inAttachmentsGroup = false;
  std::uint64_t attachmentsGroup = 0;
  bool chosen = false;
  std::uint64_t chosenChild = 0;
  for (const Entry& entry : scratch.entries) {
    const std::span<const int> chain = layout_.chain(layout_.node(entry.field));
    const std::uint64_t* key = scratch.keys.data() + entry.key;
    const Node& root = layout_.node(chain.front());
    if (!root.attachments) {
      put(main, entry, chain, key);
      continue;
    }
    if (!modern) {
      put(attachments, entry, chain, key);
      continue;
    }
    if (!inAttachmentsGroup || key[0] != attachmentsGroup) {
      inAttachmentsGroup = true;
      attachmentsGroup = key[0];
      chosen = false;
    }
    if (entry.depth < 2) continue;
    if (!chosen) {
      if (!layout_.node(chain[1]).innerAttachments) continue;
      chosen = true;
      chosenChild = key[1];
    }
    if (key[1] == chosenChild) put(attachments, entry, chain, key);
  }
  closeGroups(main, 0);
  closeGroups(attachments, 0);

  if (layout_.ownRoot()) {
    text.append("</").append(rootName).append(">");
  } else if (text.size() == start) {
    text.append("<").append(rootName).append(rootAttributes).append("></").append(rootName).append(">");
  }
  if (!scratch.attachments.empty()) {
    if (layout_.attachmentAttributesError()) throw std::invalid_argument(*layout_.attachmentAttributesError());
    text.append(scratch.attachments);
  }
}

}  // namespace dravelrules_51_0
