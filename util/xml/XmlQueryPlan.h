#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/XmlPath.h"
#include "util/xml/XmlQuery.h"

namespace olva::util::xml {

// What reading needs of a query tree, worked out once: the full path and
// shared name of every node and which attributes a path can take. A plan
// held by the caller serves every read of its query.
class XmlQueryPlan {
 public:
  struct Node {
    XmlPath path;  // full path from the document root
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
  // Whether reading may end once every path has its most matches: no path
  // takes any number.
  bool stopsWhenAllRead() const { return stopWhenAllRead_; }

 private:
  void build(Node& node, const XmlQuery& query, std::size_t& next);
  static void link(Node& node);

  Node root_;
  std::set<std::string, std::less<>> attributeNames_;
  std::set<std::string, std::less<>> lastElementNames_;
  bool anyAttribute_ = false;  // a path has a descendant step
  bool stopWhenAllRead_ = true;
};

}  // namespace olva::util::xml
