#include "util/xml/XmlQueryPlan.h"

namespace olva::util::xml {

XmlQueryPlan::XmlQueryPlan(const XmlQuery& query) {
  root_.name = std::make_shared<const std::string>(query.getPath());
  root_.maxMatches = query.getMaxMatches();
  std::size_t next = 1;
  build(root_, query, next);
  link(root_);
}

void XmlQueryPlan::build(Node& node, const XmlQuery& query, std::size_t& next) {
  node.children.reserve(query.getChildren().size());
  for (const XmlQuery& childQuery : query.getChildren()) {
    Node& child = node.children.emplace_back();
    child.name = std::make_shared<const std::string>(childQuery.getPath());
    child.path = node.path.concat(XmlPath(*child.name));
    child.maxMatches = childQuery.getMaxMatches();
    child.index = node.children.size() - 1;
    child.id = next++;
    if (!child.path.isEmpty() && child.maxMatches == -1) stopWhenAllRead_ = false;
    for (const XmlPathStep& step : child.path.steps()) {
      if (step.kind == XmlPathStep::ATTRIBUTE) attributeNames_.insert(step.name);
      if (step.kind == XmlPathStep::DESCENDANT) anyAttribute_ = true;
    }
    if (!child.path.isEmpty() && child.path.steps().back().kind == XmlPathStep::ELEMENT) {
      lastElementNames_.insert(child.path.steps().back().name);
    }
    build(child, childQuery, next);
  }
  node.end = next;
}

void XmlQueryPlan::link(Node& node) {
  for (Node& child : node.children) {
    child.parent = &node;
    link(child);
  }
}

}  // namespace olva::util::xml
