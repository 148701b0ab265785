/*
 * Builds query trees from copies, so children added to the original query afterwards do not reach
 * the tree.
 */
#include "util/xml/XmlQuery.h"

namespace olva::util::xml {

XmlQuery XmlQuery::rootWith(const std::string& path) { return rootWith(XmlQuery(path, -1)); }

XmlQuery XmlQuery::rootWith(const XmlQuery& child) {
  XmlQuery root;
  root.addChild(child);
  return root;
}

int XmlQuery::addChild(const XmlQuery& child) {
  children_.push_back(child);
  return static_cast<int>(children_.size() - 1);
}

}  // namespace olva::util::xml
