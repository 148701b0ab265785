#pragma once

#include <map>
#include <vector>

namespace dravelrules_51_0 {

// Prefix tree of allowed code-point sequences. Copying a node copies its
// whole subtree.
class TrieNode {
 public:
  TrieNode() = default;
  TrieNode(const TrieNode&) = default;
  TrieNode& operator=(const TrieNode&) = default;
  virtual ~TrieNode() = default;

  const TrieNode* getChild(int codePoint) const;
  bool hasChildren() const { return !children_.empty(); }
  // A sequence ends at this node.
  bool isEnde() const { return ende_; }

  // Adds the sequence below this node; an empty sequence changes nothing.
  void insert(const std::vector<int>& sequence);

 private:
  std::map<int, TrieNode> children_;
  bool ende_ = false;
};

}  // namespace dravelrules_51_0
