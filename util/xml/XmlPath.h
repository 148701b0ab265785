#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace olva::util::xml {

struct XmlPathStep {
  enum Kind : std::int32_t { ELEMENT = 0, ATTRIBUTE = 1, DESCENDANT = 2 };

  std::string name;            // local name; empty for a descendant step
  std::int32_t position = -1;  // 1-based among same-named siblings; -1 for none
  std::int32_t kind = ELEMENT;
};

// A path of element steps (with optional positions), attribute steps and
// descendant steps ("//"). The empty path is the document root.
class XmlPath {
 public:
  XmlPath() = default;
  // Throws boost::bad_lexical_cast for a position that is not a whole number.
  explicit XmlPath(std::string_view text);

  XmlPath concat(const XmlPath& other) const;
  void append(const XmlPath& other);
  void push(std::string_view name, std::int32_t position, std::int32_t kind);
  void pop();
  void reserve(std::size_t steps) { steps_.reserve(steps); }
  // Empty, with the room of its steps kept.
  void clear() {
    steps_.clear();
    descendants_ = 0;
  }
  bool isEmpty() const { return steps_.empty(); }
  bool hasDescendantSteps() const { return descendants_ != 0; }
  const std::vector<XmlPathStep>& steps() const { return steps_; }

  // Against the current path: 2 it matches, 1 the current path lies below a
  // match, 0 no match.
  int match(const XmlPath& current) const;
  bool matchesExactly(const XmlPath& current) const { return match(current) == 2; }

  std::string toString() const;

 private:
  int matchFrom(std::size_t i, const XmlPath& current, std::size_t j) const;

  std::vector<XmlPathStep> steps_;
  std::size_t descendants_ = 0;  // descendant steps among steps_
};

}  // namespace olva::util::xml
