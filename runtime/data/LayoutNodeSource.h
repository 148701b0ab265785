#pragma once

namespace dravelrules_51_0 {

class IIdentifier;
class StoreLayout;

// Data that know the layout nodes of the values their walk hands out without
// a search by name.
class LayoutNodeSource {
 public:
  // layout.find(identifier.getName()).node.
  virtual int layoutNode(const IIdentifier& identifier, const StoreLayout& layout) const = 0;

 protected:
  ~LayoutNodeSource() = default;
};

}  // namespace dravelrules_51_0
