#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace olva::util::xml {

// One node of a tree of path queries, held by value. The root (path "/")
// never matches; its children are matched from the document root and each
// child path continues its parent's path.
class XmlQuery {
 public:
  // The root query: path "/", no limit.
  XmlQuery() : path_("/"), maxMatches_(-1) {}
  // maxMatches: the most matches per parent match; -1 no limit, 0 nothing.
  XmlQuery(std::string path, std::int32_t maxMatches) : path_(std::move(path)), maxMatches_(maxMatches) {}

  static XmlQuery rootWith(const std::string& path);
  static XmlQuery rootWith(const XmlQuery& child);

  // Stores a copy; returns the index of the child's row in a result set.
  int addChild(const XmlQuery& child);

  std::string getPath() const { return path_; }
  std::int32_t getMaxMatches() const { return maxMatches_; }
  const std::vector<XmlQuery>& getChildren() const { return children_; }
  std::vector<XmlQuery>& getChildren() { return children_; }

 private:
  std::vector<XmlQuery> children_;
  std::string path_;
  std::int32_t maxMatches_;
};

}  // namespace olva::util::xml
