/*
 * Keeps XML elements as numbered nodes that outlast a read, so a later read can find them again by
 * parent and name. Taking a Lease starts a read, and beginRead() drops the nodes of earlier reads
 * only when they grew too many or the document's node is missing. A node's number indexes nodes_,
 * names_ and memos_ alike, so these must stay equally long. search() scans few children in order
 * and turns to a hash index once a parent has more than LISTED_CHILDREN.
 */
#include "runtime/xml/KXMLElementTree.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace dravelrules_51_0 {

KXMLElementTree::Lease::Lease() : lease_([] { return std::unique_ptr<KXMLElementTree>(new KXMLElementTree); }) {
  lease_.get().beginRead();
}

KXMLElementTree::KXMLElementTree() { addDocument(); }

void KXMLElementTree::addDocument() { appendNode(Entry(), storeName(u"", 0)); }

// Grows the three parallel vectors together or not at all; a throw from a later one takes back
// what the earlier ones got.
void KXMLElementTree::appendNode(Entry&& entry, const XMLCh* storedName) {
  nodes_.push_back(std::move(entry));
  try {
    names_.push_back(storedName);
    memos_.emplace_back();
  } catch (...) {
    // Shrinking throws nothing.
    names_.resize(nodes_.size() - 1);
    nodes_.pop_back();
    throw;
  }
}

void KXMLElementTree::beginRead() {
  // Without nodes when making the document's node failed the last time.
  if (nodes_.size() > KEPT_NODES || nodes_.empty()) {
    // The room of a large read is given back too, not kept for the thread.
    nodes_ = std::vector<Entry>();
    names_ = std::vector<const XMLCh*>();
    memos_ = std::vector<KXMLNameMemo>();
    nameBlocks_ = std::vector<std::unique_ptr<XMLCh[]>>();
    // The block this pointed into is gone; with no room left, storeName() makes a new one for the
    // document's name.
    nameFree_ = nullptr;
    nameRoom_ = 0;
    addDocument();
    index_ = PositionIndex();
  }
  // Counts of earlier reads no longer count, also of elements left open.
  nodes_[DOCUMENT].element = ++elements_;
  held_ = NONE;
}

namespace {

// Of a child by its parent and name; the upper half counts most.
std::uint64_t hashOf(KXMLElementTree::Node parent, const XMLCh* name, std::size_t length) {
  constexpr std::uint64_t MIX = 0x9E3779B97F4A7C15ull;
  // The parent is mixed in because one index serves the children of different parents, and equal
  // names under them should land apart.
  const std::uint64_t h = (std::hash<std::u16string_view>{}(std::u16string_view(name, length)) ^ parent) * MIX;
  return h ^ (h >> 29);
}

}  // namespace

template <class Same, class Indexed>
KXMLElementTree::Node KXMLElementTree::search(Node parent, const Same& same, const Indexed& indexed) {
  Entry& entry = nodes_[parent];
  const std::size_t count = entry.children.size();
  if (count > LISTED_CHILDREN) {
    // Payloads repeat their order: the child after the one found last first.
    Node found = entry.children[entry.searchFrom];
    ++lookupSteps_;
    if (!same(found)) found = indexed();
    if (found != NONE) {
      // position is the child's place in its parent's list, so the next guess follows without a
      // scan; after the last child it starts over at 0.
      const std::size_t next = nodes_[found].position + std::size_t{1};
      entry.searchFrom = static_cast<std::uint32_t>(next == count ? 0 : next);
    }
    return found;
  }
  // Payloads repeat their order: the search starts after the child found last.
  for (std::size_t k = 0, i = entry.searchFrom; k < count; ++k, i = i + 1 == count ? 0 : i + 1) {
    const Node candidate = entry.children[i];
    if (same(candidate)) {
      lookupSteps_ += k + 1;
      // With three children and a start at 1 the order is 1, 2, 0; a hit at 2 sets the next start
      // to 0.
      entry.searchFrom = static_cast<std::uint32_t>(i + 1 == count ? 0 : i + 1);
      return candidate;
    }
  }
  lookupSteps_ += count;
  return NONE;
}

KXMLElementTree::Node KXMLElementTree::findChild(Node parent, const XMLCh* name, std::size_t length) {
  return search(
      parent, [&](Node node) { return sameName(node, name, length); },
      [&] { return findIndexed(parent, name, length); });
}

KXMLElementTree::Node KXMLElementTree::findTerminated(Node parent, const XMLCh* name) {
  return search(
      parent, [&](Node node) { return sameTerminatedName(node, name); },
      [&] { return findIndexed(parent, name, std::char_traits<XMLCh>::length(name)); });
}

KXMLElementTree::Node KXMLElementTree::findIndexed(Node parent, const XMLCh* name, std::size_t length) {
  const std::uint32_t found = index_.find(hashOf(parent, name, length), [&](std::uint32_t candidate) {
    ++lookupSteps_;
    return nodes_[candidate].parent == parent && sameName(candidate, name, length);
  });
  return found == PositionIndex::npos ? NONE : found;
}

bool KXMLElementTree::sameName(Node node, const XMLCh* name, std::size_t length) const {
  const XMLCh* candidate = names_[node];
  // The header holds twice the length plus a flag, so the shift gives the length; testing it first
  // keeps the comparison inside the stored name.
  return headerOf(candidate) >> 1 == length && std::equal(name, name + length, candidate);
}

const XMLCh* KXMLElementTree::storeName(const XMLCh* name, std::size_t length) {
  const std::size_t units = NAME_HEADER + length;
  if (units > nameRoom_) {
    // A name too long for a usual block gets one of its own size; filled blocks stay, as names_
    // points into them.
    const std::size_t room = std::max(NAME_BLOCK, units);
    nameBlocks_.push_back(std::make_unique_for_overwrite<XMLCh[]>(room));
    nameFree_ = nameBlocks_.back().get();
    nameRoom_ = room;
  }
  XMLCh* stored = nameFree_ + NAME_HEADER;
  nameFree_ += units;
  nameRoom_ -= units;
  const bool holdsZero = std::find(name, name + length, u'\0') != name + length;
  // The low bit tells that the name contains a zero character: a name of two characters gives 4,
  // or 5 when one of them is zero.
  const std::uint64_t header = std::uint64_t{length} * 2 + (holdsZero ? 1 : 0);
  std::memcpy(stored - NAME_HEADER, &header, sizeof header);
  std::copy(name, name + length, stored);
  return stored;
}

KXMLElementTree::Node KXMLElementTree::addChild(Node parent, const XMLCh* name, std::size_t length,
                                                const std::string& utf8Name) {
  const Node node = static_cast<Node>(nodes_.size());
  const XMLCh* const storedName = storeName(name, length);
  Entry entry;
  entry.path.reserve(nodes_[parent].path.size() + 1 + utf8Name.size());
  entry.path.append(nodes_[parent].path).append("/").append(utf8Name);
  entry.parent = parent;
  entry.position = static_cast<std::uint32_t>(nodes_[parent].children.size());
  appendNode(std::move(entry), storedName);
  // Taken only after appendNode(), which can move the entries of nodes_.
  std::vector<Node>& siblings = nodes_[parent].children;
  siblings.push_back(node);
  // Crossing the limit puts the earlier siblings into the index together with the new one; from
  // then on only the new child is added. search() relies on this when it asks the index for such a
  // parent.
  if (siblings.size() == LISTED_CHILDREN + 1) {
    for (const Node sibling : siblings) index(sibling);
  } else if (siblings.size() > LISTED_CHILDREN) {
    index(node);
  }
  return node;
}

void KXMLElementTree::index(Node node) {
  // New to the index: no entry there is the node's.
  index_.insert(hashOf(nodes_[node].parent, names_[node], headerOf(names_[node]) >> 1), node,
                [](std::uint32_t) { return false; });
}

}  // namespace dravelrules_51_0
