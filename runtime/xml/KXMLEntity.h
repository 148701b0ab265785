#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/data/RtExternalIdentifier.h"

namespace dravelrules_51_0 {

// A node of the kXML writer's element tree: one group instance or one value.
// A leaf is the identifier of its value itself (its full name and indices),
// so that a value costs one node and no copy of its identifier.
class Entity : private IIdentifier {
 public:
  // A group node.
  Entity(std::string fullName, std::vector<int> indices, std::string elementName);
  // A leaf holding the value of the identifier.
  explicit Entity(const IIdentifier& identifier);
  ~Entity() override = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // Inserts the value below this node, creating the group nodes on the way.
  // Throws std::invalid_argument when the name does not lie below this node.
  void addChild(const IIdentifier& identifier);

  bool isLeaf() const { return group_ == nullptr; }
  const std::string& getFullName() const { return fullName_; }
  const std::string& getElementName() const { return elementName_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  // Null for a group node.
  const IIdentifier* getIdentifier() const { return isLeaf() ? this : nullptr; }
  // Empty for a leaf.
  std::vector<std::unique_ptr<Entity>>& getChildList();
  const std::vector<std::unique_ptr<Entity>>& getChildList() const;

 private:
  const std::string& getName() const override { return fullName_; }
  int getFirstIndex() const override { return firstIndex_; }
  IIdentifier* clone() const override;

  // A group child by its path and its last index (the indices before it are this node's);
  // the path is the child's own name.
  struct ChildKey {
    std::string_view name;
    int index;
    friend bool operator==(const ChildKey&, const ChildKey&) = default;
  };
  struct ChildKeyHash {
    std::size_t operator()(const ChildKey& key) const {
      return std::hash<std::string_view>()(key.name) ^ (static_cast<std::size_t>(key.index) * 0x9E3779B97F4A7C15u);
    }
  };
  struct Group {
    std::unordered_map<ChildKey, Entity*, ChildKeyHash> children;
    std::vector<std::unique_ptr<Entity>> childList;
  };

  std::string fullName_;
  std::vector<int> indices_;
  std::string elementName_;
  int firstIndex_ = -2;
  std::unique_ptr<Group> group_;  // null for a leaf
};

// Positions of the container paths and field paths of one container, in meta
// order. The keys are the meta model's own path texts, which outlive the writer.
struct MetaOrder {
  std::unordered_map<std::string_view, int> containerPositions;
  std::unordered_map<std::string_view, int> feldPositions;
};

// Whether entity a goes before entity b among siblings: leaves before groups,
// then the meta order (unknown names first), then the index vectors.
class EntityComparator {
 public:
  explicit EntityComparator(const MetaOrder& order) : order_(&order) {}
  virtual ~EntityComparator() = default;
  bool operator()(const std::unique_ptr<Entity>& a, const std::unique_ptr<Entity>& b) const;

 private:
  int position(const Entity& entity) const;

  const MetaOrder* order_;
};

}  // namespace dravelrules_51_0
