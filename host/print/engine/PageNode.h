#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/print/XMLConfigObject.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// An element of the page description.
struct PageNode {
  std::string name;
  AttributeMap attributes;
  std::string text;
  std::vector<std::unique_ptr<PageNode>> children;

  // The attribute's text; empty when absent.
  std::string attribute(const std::string& key) const;
  bool hasAttribute(const std::string& key) const { return attributes.count(key) != 0; }
  // The first child of the name, or null.
  const PageNode* child(const std::string& childName) const;
  std::vector<const PageNode*> childrenNamed(const std::string& childName) const;
};

// Reads a page description from memory. A DOCTYPE declaration, an external
// entity or a malformed text throws PrintException.
std::unique_ptr<PageNode> parsePageDescription(const std::string& xml);

}  // namespace olva::print2::engine

#pragma GCC visibility pop
