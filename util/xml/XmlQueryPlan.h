#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/xml/XmlPath.h"
#include "util/xml/XmlQuery.h"

namespace olva::util::xml {

// What reading needs of a query tree, worked out once: the full path and
// shared name of every node and which attributes a path can take. A plan
// held by the caller serves every read of its query.
class XmlQueryPlan {
 public:
  // A path step whose name is an id among the names the plan's paths have at
  // the step's depth (from 1); 0 for a name none of them has there.
  struct IdStep {
    std::int32_t name;
    std::int32_t position;
    std::int32_t kind;
  };
  struct Node;
  // What the plan's paths make of a name at a depth.
  struct NameAtDepth {
    std::int32_t id = 0;  // 0: no path has the name there
    // The nodes, in their order, whose paths end there in an element or an
    // attribute of the name and that a match of the current path reaches.
    std::vector<const Node*> elementEnds;
    std::vector<const Node*> attributeEnds;
  };

  struct Node {
    XmlPath path;  // full path from the document root
    std::vector<IdStep> idSteps;  // the path's steps with their names' ids
    std::shared_ptr<const std::string> name;  // the query's path text, shared by its rows
    std::int32_t maxMatches = 0;
    std::size_t id = 0;     // numbered depth first, the root 0
    std::size_t end = 0;    // one past the last number in its subtree
    std::size_t index = 0;  // among the parent's children
    const Node* parent = nullptr;
    std::vector<Node> children;
  };

  // Throws boost::bad_lexical_cast for a path with a bad position.
  explicit XmlQueryPlan(const XmlQuery& query);
  XmlQueryPlan(const XmlQueryPlan&) = delete;
  XmlQueryPlan& operator=(const XmlQueryPlan&) = delete;

  const Node& root() const { return root_; }
  std::size_t nodeCount() const { return root_.end; }
  // Only the names of the paths' attribute steps can match an attribute,
  // unless a path has a descendant step.
  bool takesAttribute(std::string_view localName) const {
    return anyAttribute_ || attributeNames_.count(localName) != 0;
  }
  // Only an element of the name a path ends in can match, unless a path has
  // a descendant step.
  bool takesElement(std::string_view localName) const {
    return anyAttribute_ || lastElementNames_.count(localName) != 0;
  }
  // Without a descendant step each path matches the current path step by
  // step, so that the names' ids can stand for them.
  bool matchesByIds() const { return !anyAttribute_; }
  // Null when no path has the name at the depth.
  const NameAtDepth* nameAt(std::size_t depth, std::string_view name) const {
    if (depth >= namesAtDepth_.size()) return nullptr;
    for (const auto& [known, at] : namesAtDepth_[depth]) {
      if (known == name) return &at;
    }
    return nullptr;
  }
  // Whether some path ends in an attribute at the depth.
  bool endsInAttributeAt(std::size_t depth) const {
    return depth < attributeEndDepths_.size() && attributeEndDepths_[depth];
  }
  // The name of the id at the depth; the id is not 0.
  const NameAtDepth& nameAt(std::size_t depth, std::int32_t id) const {
    return namesAtDepth_[depth][static_cast<std::size_t>(id - 1)].second;
  }
  // Whether reading may end once every path has its most matches: no path
  // takes any number.
  bool stopsWhenAllRead() const { return stopWhenAllRead_; }

 private:
  void build(Node& node, const XmlQuery& query, std::size_t& next);
  void link(Node& node, bool isRoot);
  NameAtDepth& intern(std::size_t depth, const std::string& name);

  Node root_;
  std::set<std::string, std::less<>> attributeNames_;
  std::set<std::string, std::less<>> lastElementNames_;
  std::vector<std::vector<std::pair<std::string, NameAtDepth>>> namesAtDepth_;
  std::vector<bool> attributeEndDepths_;
  bool anyAttribute_ = false;  // a path has a descendant step
  bool stopWhenAllRead_ = true;
};

}  // namespace olva::util::xml
