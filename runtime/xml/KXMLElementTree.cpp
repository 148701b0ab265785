#include "runtime/xml/KXMLElementTree.h"

#include <algorithm>
#include <memory>

namespace dravelrules_51_0 {

KXMLElementTree::Lease::Lease() : lease_([] { return std::unique_ptr<KXMLElementTree>(new KXMLElementTree); }) {
  lease_.get().beginRead();
}

KXMLElementTree::KXMLElementTree() { nodes_.emplace_back(); }

void KXMLElementTree::beginRead() {
  if (nodes_.size() > KEPT_NODES) {
    nodes_.clear();
    nodes_.emplace_back();
  }
  // Counts of earlier reads no longer count.
  ++read_;
}

KXMLElementTree::Node KXMLElementTree::findChild(Node parent, const XMLCh* name, std::size_t length) {
  Entry& entry = nodes_[parent];
  const std::size_t count = entry.children.size();
  // Payloads repeat their order: the search starts after the child found last.
  for (std::size_t k = 0, i = entry.searchFrom; k < count; ++k, i = i + 1 == count ? 0 : i + 1) {
    const Node candidate = entry.children[i];
    const std::u16string& candidateName = nodes_[candidate].name;
    if (candidateName.size() == length && std::equal(name, name + length, candidateName.begin())) {
      entry.searchFrom = i + 1 == count ? 0 : i + 1;
      return candidate;
    }
  }
  return NONE;
}

KXMLElementTree::Node KXMLElementTree::addChild(Node parent, const XMLCh* name, std::size_t length,
                                                const std::string& utf8Name) {
  const Node node = static_cast<Node>(nodes_.size());
  Entry entry;
  entry.name.assign(name, length);
  entry.path.reserve(nodes_[parent].path.size() + 1 + utf8Name.size());
  entry.path.append(nodes_[parent].path).append("/").append(utf8Name);
  nodes_.push_back(std::move(entry));
  nodes_[parent].children.push_back(node);
  return node;
}

int KXMLElementTree::countOccurrence(Node node) {
  Entry& entry = nodes_[node];
  if (entry.read != read_) {
    entry.read = read_;
    entry.occurrences = 0;
  }
  return ++entry.occurrences;
}

void KXMLElementTree::restartChildren(Node node) {
  for (const Node child : nodes_[node].children) nodes_[child].occurrences = 0;
}

}  // namespace dravelrules_51_0
