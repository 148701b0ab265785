/*
 * Compiles a query tree into lookup tables in two passes. The first, build, creates the nodes with
 * their full paths and gives each step's name an id for its depth. The second, link, enters
 * pointers to nodes in the tables, so it must run after build, when neither the nodes nor the
 * tables grow any more.
 */
#include "util/xml/XmlQueryPlan.h"

namespace olva::util::xml {

XmlQueryPlan::XmlQueryPlan(const XmlQuery& query) {
  root_.name = std::make_shared<const std::string>(query.getPath());
  root_.maxMatches = query.getMaxMatches();
  std::size_t next = 1;
  build(root_, query, next);
  link(root_, true);
}

// Numbers nodes before their children, so a subtree covers the ids from id up to but not including
// end. A root with two children, the first having one child, gets ids 0, 1, 2, 3 and ends 4, 3, 3,
// 4.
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
    const std::vector<XmlPathStep>& steps = child.path.steps();
    child.idSteps.reserve(steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
      const XmlPathStep& step = steps[k];
      if (step.kind == XmlPathStep::ATTRIBUTE) attributeNames_.insert(step.name);
      if (step.kind == XmlPathStep::DESCENDANT) anyAttribute_ = true;
      child.idSteps.push_back({intern(k, step.name).id, step.position, step.kind});
    }
    if (!child.path.isEmpty() && child.path.steps().back().kind == XmlPathStep::ELEMENT) {
      lastElementNames_.insert(child.path.steps().back().name);
    }
    build(child, childQuery, next);
  }
  node.end = next;
}

// Ids start at 1 and are the entry's index plus one. The returned reference holds only until the
// next call, which may move the entries.
XmlQueryPlan::NameAtDepth& XmlQueryPlan::intern(std::size_t depth, const std::string& name) {
  if (namesAtDepth_.size() <= depth) namesAtDepth_.resize(depth + 1);
  auto& names = namesAtDepth_[depth];
  for (auto& [known, at] : names) {
    if (known == name) return at;
  }
  NameAtDepth& at = names.emplace_back(name, NameAtDepth{}).second;
  at.id = static_cast<std::int32_t>(names.size());
  return at;
}

// A node is reached when its parent's path matches as a prefix only: the
// parent's path must be shorter.
void XmlQueryPlan::link(Node& node, bool isRoot) {
  for (Node& child : node.children) {
    child.parent = &node;
    const std::size_t depth = child.idSteps.size();
    // A child whose own path is "/" adds no step to its parent's path and so is not entered.
    if (depth != 0 && (isRoot || node.idSteps.size() < depth)) {
      const IdStep& last = child.idSteps.back();
      NameAtDepth& at = namesAtDepth_[depth - 1][static_cast<std::size_t>(last.name - 1)].second;
      if (last.kind == XmlPathStep::ELEMENT) at.elementEnds.push_back(&child);
      if (last.kind == XmlPathStep::ATTRIBUTE) {
        at.attributeEnds.push_back(&child);
        if (attributeEndDepths_.size() < depth) attributeEndDepths_.resize(depth);
        attributeEndDepths_[depth - 1] = true;
      }
    }
    // Recursing after the child itself is entered keeps each list in the order of the node ids.
    link(child, false);
  }
}

}  // namespace olva::util::xml
