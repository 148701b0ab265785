/*
 * Builds the tree of groups and values for the kXML writer and defines the order of siblings in
 * it. addChild carries an identifier down from a group, one path level per call, making the groups
 * that are not there yet until the value ends up as a leaf. Each group owns its children in
 * childList and finds its group children again through a hash map of plain pointers. Inserting
 * does not sort; EntityComparator gives the order for that.
 */
#include "runtime/xml/KXMLEntity.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/meta/MetaPfad.h"

namespace dravelrules_51_0 {

Entity::Entity(std::string fullName, std::vector<int> indices, std::string elementName)
    : fullName_(std::move(fullName)),
      indices_(std::move(indices)),
      elementName_(std::move(elementName)),
      group_(std::make_unique<Group>()) {}

// Leaving group_ null is what makes the node a leaf.
Entity::Entity(const IIdentifier& identifier)
    : fullName_(identifier.getName()),
      indices_(identifier.getIndices()),
      elementName_(lastPathComponent(identifier.getName())),
      firstIndex_(identifier.getFirstIndex()) {}

IIdentifier* Entity::clone() const { return new RtExternalIdentifier(*this); }

std::vector<std::unique_ptr<Entity>>& Entity::getChildList() {
  if (isLeaf()) throw std::logic_error("A leaf of the kXML tree has no children");
  return group_->childList;
}

const std::vector<std::unique_ptr<Entity>>& Entity::getChildList() const {
  static const std::vector<std::unique_ptr<Entity>> none;
  return isLeaf() ? none : group_->childList;
}

void Entity::addChild(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  if (isLeaf() || name.compare(0, fullName_.size(), fullName_) != 0) {
    throw std::invalid_argument("Wrong call to addChild. Fullname: '" + fullName_ + "', Child: '" + name + "'.");
  }
  // In the node /A the search for /A/B/C starts behind the slash that follows /A and finds the one
  // after B, so the child is /A/B; the name /A/B has no further slash and becomes a leaf.
  const std::size_t next = name.find('/', fullName_.size() + 1);
  if (next == std::string::npos) {
    // Leaves are never looked up: a second leaf of the same key is found by the gap check.
    group_->childList.push_back(std::make_unique<Entity>(identifier));
    return;
  }
  const std::vector<int>& all = identifier.getIndices();
  const std::string_view childName(name.data(), next);
  const int childIndex = all[indices_.size()];
  auto found = group_->children.find(ChildKey{childName, childIndex});
  if (found == group_->children.end()) {
    group_->childList.push_back(std::make_unique<Entity>(
        std::string(childName), std::vector<int>(all.begin(), all.begin() + indices_.size() + 1),
        lastPathComponent(childName)));
    Entity* child = group_->childList.back().get();
    // The key must view the child's own name: childName points into the caller's identifier, while
    // the entity stays at its heap address as long as childList owns it.
    found = group_->children.emplace(ChildKey{child->getFullName(), childIndex}, child).first;
  }
  found->second->addChild(identifier);
}

int EntityComparator::position(const Entity& entity) const {
  const auto& positions = entity.isLeaf() ? order_->feldPositions : order_->containerPositions;
  const auto found = positions.find(entity.getFullName());
  return found == positions.end() ? -1 : found->second;
}

bool EntityComparator::operator()(const std::unique_ptr<Entity>& a, const std::unique_ptr<Entity>& b) const {
  if (a->isLeaf() != b->isLeaf()) return a->isLeaf();
  const int positionA = position(*a);
  const int positionB = position(*b);
  if (positionA != positionB) return positionA < positionB;
  // Repetitions of one group share a position, so the indices decide: [1,2] goes before [1,3],
  // while [1] and [1,2] count as equivalent.
  const std::vector<int>& indicesA = a->getIndices();
  const std::vector<int>& indicesB = b->getIndices();
  const std::size_t common = std::min(indicesA.size(), indicesB.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (indicesA[i] != indicesB[i]) return indicesA[i] < indicesB[i];
  }
  return false;
}

}  // namespace dravelrules_51_0
