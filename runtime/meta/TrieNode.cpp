/*
 * Walks and grows the prefix tree one code point per level, sharing nodes between sequences with a
 * common start.
 */
#include "runtime/meta/TrieNode.h"

namespace dravelrules_51_0 {

const TrieNode* TrieNode::getChild(int codePoint) const {
  auto it = children_.find(codePoint);
  return it == children_.end() ? nullptr : &it->second;
}

void TrieNode::insert(const std::vector<int>& sequence) {
  TrieNode* node = this;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    TrieNode& child = node->children_[sequence[i]];
    // Set but never cleared, so a longer sequence keeps shorter ends.
    if (i + 1 == sequence.size()) child.ende_ = true;
    node = &child;
  }
}

}  // namespace dravelrules_51_0
