#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

#include "base/ThreadKept.h"
#include "runtime/data/PositionIndex.h"
#include "runtime/xml/KXMLNameMemo.h"

namespace dravelrules_51_0 {

// The element paths of the payloads read on one thread, one node per path
// below a virtual document node, kept across reads so that each path's name
// and text are made once. A node counts the elements of its path started
// since its parent element began; every element started gets a number no
// element had before, also in an earlier read.
class KXMLElementTree {
 public:
  using Node = std::uint32_t;
  static constexpr Node DOCUMENT = 0;

  // The tree of this thread for one read (a read inside a read gets a tree
  // of its own); the counts start at zero.
  class Lease {
   public:
    Lease();
    KXMLElementTree& get() const { return lease_.get(); }

   private:
    olva::base::KeptLease<KXMLElementTree> lease_;
  };

  // The child of the node with the name, made when the tree has none;
  // utf8Name is the name's UTF-8 form, made only when the child is new.
  template <class Utf8Name>
  Node child(Node parent, const XMLCh* name, std::size_t length, const Utf8Name& utf8Name) {
    if (const Node found = findChild(parent, name, length); found != NONE) return found;
    return addChild(parent, name, length, utf8Name());
  }
  // child of a name ended by a zero unit, as the parser hands it over: the
  // name is measured only when the child is new or searched by hash.
  template <class Utf8Name>
  Node child(Node parent, const XMLCh* name, const Utf8Name& utf8Name) {
    // Payloads repeat their order: most often it is the child after the one
    // found last, else in a list the one found last again.
    Entry& entry = nodes_[parent];
    if (!entry.children.empty()) {
      const Node next = entry.children[entry.searchFrom];
      if (sameTerminatedName(next, name)) {
        ++lookupSteps_;
        entry.searchFrom = entry.searchFrom + 1 == entry.children.size() ? 0 : entry.searchFrom + 1;
        return next;
      }
      const Node again = entry.children[(entry.searchFrom == 0 ? entry.children.size() : entry.searchFrom) - 1];
      if (again != next && sameTerminatedName(again, name)) {
        lookupSteps_ += 2;
        return again;
      }
    }
    if (const Node found = findTerminated(parent, name); found != NONE) return found;
    return addChild(parent, name, std::char_traits<XMLCh>::length(name), utf8Name());
  }
  // child of a terminated name where the child of the parent whose element
  // ended last in the open parent element was previous (NONE for none): the
  // child that followed previous the last time (or came first) is tried first.
  template <class Utf8Name>
  Node nextChild(Node parent, Node previous, const XMLCh* name, const Utf8Name& utf8Name) {
    if (const Node guess = guessedChild(parent, previous, name); guess != NONE) return guess;
    return nextChildFound(parent, previous, name, utf8Name);
  }
  // The child nextChild tries first when it is the one of the name, else
  // NONE; without a call, so that it fits the common element's start.
  Node guessedChild(Node parent, Node previous, const XMLCh* name) {
    const Node guess = previous == NONE ? nodes_[parent].firstGuess : nodes_[previous].followerGuess;
    // previous may have ended in another parent's element (a root group's
    // part). A name with a zero unit, which an element's never has, is
    // left to the search.
    if (guess == NONE || nodes_[guess].parent != parent) return NONE;
    const XMLCh* candidate = names_[guess];
    const std::uint64_t header = headerOf(candidate);
    if ((header & 1) != 0 || !samePlainName(candidate, header >> 1, name)) return NONE;
    ++lookupSteps_;
    return guess;
  }
  // "/A/B" for the node of B in A.
  const std::string& path(Node node) const { return nodes_[node].path; }
  // Where a store layout puts the path: found once per layout, the layout
  // told apart by a key no other layout's reads ever use (0: none found).
  struct LayoutPlace {
    std::uint64_t layoutKey = 0;
    const void* layout = nullptr;  // the layout object the key stood for
    std::int32_t node = -1;  // -1: the layout does not know the path
    std::uint32_t text = 0;
    std::uint32_t rank = 0;  // the text's rank among the layout's texts
  };
  LayoutPlace& layoutPlace(Node node) { return nodes_[node].layoutPlace; }
  // What the data found for the path's name, kept as long as the node.
  KXMLNameMemo& nameMemo(Node node) { return memos_[node]; }
  // An element of the node's path starts: its number among the elements of
  // its path in the current parent element. Its children count from one.
  int start(Node node) {
    Entry& entry = nodes_[node];
    const std::uint64_t parentElement = nodes_[entry.parent].element;
    if (entry.countedIn != parentElement) {
      entry.countedIn = parentElement;
      entry.occurrences = 0;
    }
    if (node == held_) {
      held_ = NONE;
    } else {
      entry.element = ++elements_;
    }
    return ++entry.occurrences;
  }
  // The node's children are counted in an element of its own that is not
  // open, up to the next element of the node's path, which counts on in it:
  // as the numbering would go on had the node's elements renumbered their
  // children when they ended.
  void holdElement(Node node) {
    nodes_[node].element = ++elements_;
    held_ = node;
  }
  // The children looked at by lookups so far: a lookup's work, which stays
  // bounded however many children a node has.
  std::uint64_t lookupSteps() const { return lookupSteps_; }

  static constexpr Node NONE = ~Node{0};

 private:
  // Beyond this many nodes the tree starts afresh for the next read.
  static constexpr std::size_t KEPT_NODES = 8192;
  // Up to this many children a node's children are searched in a row,
  // beyond it through the hash index.
  static constexpr std::size_t LISTED_CHILDREN = 16;

  // What each element of the node's path reads and writes fills the first
  // cache line (its name lies in the names' blocks), so that an element
  // start touches few lines of a tree that the parse pushes out of the cache
  // between reads.
  struct alignas(64) Entry {
    Node parent = DOCUMENT;
    Node firstGuess = NONE;      // the child found first in an element of this node last time
    Node followerGuess = NONE;   // the sibling found after this node last time
    int occurrences = 0;
    std::uint64_t countedIn = 0;  // the parent's element the count belongs to
    std::uint64_t element = 0;    // the element of this path whose children are counted now
    LayoutPlace layoutPlace;
    std::uint32_t position = 0;  // among the parent's children
    std::uint32_t searchFrom = 0;  // the child after the last one found
    std::vector<Node> children;
    std::string path;
  };
  // Units of a stored name's header: its length times two, plus one when it
  // holds a zero unit.
  static constexpr std::size_t NAME_HEADER = sizeof(std::uint64_t) / sizeof(XMLCh);
  // Units of a block of names (a longer name gets a block of its own).
  static constexpr std::size_t NAME_BLOCK = 2048;

  KXMLElementTree();
  void beginRead();
  // nextChild when the guess is not the child.
  template <class Utf8Name>
  [[gnu::noinline]] Node nextChildFound(Node parent, Node previous, const XMLCh* name, const Utf8Name& utf8Name) {
    const Node found = child(parent, name, utf8Name);
    (previous == NONE ? nodes_[parent].firstGuess : nodes_[previous].followerGuess) = found;
    return found;
  }
  Node findChild(Node parent, const XMLCh* name, std::size_t length);
  Node findTerminated(Node parent, const XMLCh* name);
  // The search of findChild; same(node) tells a child of the name, indexed()
  // looks it up by hash.
  template <class Same, class Indexed>
  Node search(Node parent, const Same& same, const Indexed& indexed);
  Node findIndexed(Node parent, const XMLCh* name, std::size_t length);
  Node addChild(Node parent, const XMLCh* name, std::size_t length, const std::string& utf8Name);
  bool sameName(Node node, const XMLCh* name, std::size_t length) const;
  // Reads the name up to its zero unit at most: a candidate without a zero
  // unit (an element name never holds one, a name of the root group may)
  // differs from the name's zero unit, which ends the comparison.
  bool sameTerminatedName(Node node, const XMLCh* name) const {
    const XMLCh* candidate = names_[node];
    const std::uint64_t header = headerOf(candidate);
    if ((header & 1) != 0) return sameName(node, name, std::char_traits<XMLCh>::length(name));
    return samePlainName(candidate, header >> 1, name);
  }
  // sameTerminatedName of a stored name of so many units without a zero unit.
  static bool samePlainName(const XMLCh* candidate, std::size_t length, const XMLCh* name) {
    std::size_t i = 0;
    // A unit is read only once the one before it matched.
    for (; i + 4 <= length; i += 4) {
      if (name[i] != candidate[i] || name[i + 1] != candidate[i + 1] || name[i + 2] != candidate[i + 2] ||
          name[i + 3] != candidate[i + 3]) {
        return false;
      }
    }
    for (; i < length; ++i) {
      if (name[i] != candidate[i]) return false;
    }
    return name[length] == 0;
  }
  static std::uint64_t headerOf(const XMLCh* storedName) {
    std::uint64_t header;
    std::memcpy(&header, storedName - NAME_HEADER, sizeof header);
    return header;
  }
  // Keeps a copy of the name: its first unit.
  const XMLCh* storeName(const XMLCh* name, std::size_t length);
  // The node of the document, first in a tree without nodes.
  void addDocument();
  // The node and its stored name, both or neither.
  void appendNode(Entry&& entry, const XMLCh* storedName);
  void index(Node node);

  std::vector<Entry> nodes_;
  // Per node, apart from the entries, which fill their cache lines.
  std::vector<KXMLNameMemo> memos_;
  // The nodes' names, one after another in blocks that never move, apart
  // from the nodes: the names an element start compares lie close together.
  std::vector<const XMLCh*> names_;  // of each node, its name's first unit
  std::vector<std::unique_ptr<XMLCh[]>> nameBlocks_;
  XMLCh* nameFree_ = nullptr;  // in the last block
  std::size_t nameRoom_ = 0;   // units left there
  // The children of the nodes with more than LISTED_CHILDREN, by parent and name.
  PositionIndex index_;
  std::uint64_t elements_ = 0;
  std::uint64_t lookupSteps_ = 0;
  Node held_ = NONE;  // see holdElement
};

}  // namespace dravelrules_51_0
