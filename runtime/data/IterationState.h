#pragma once

#include <string>
#include <vector>

namespace dravelrules_51_0 {

// A position of an iteration: level 0 is the leading index, levels 1 ... the
// repetition levels, outermost first; the text is the value of a marker
// level. The parent is the state this one was made in (not owned).
class IterationState {
 public:
  IterationState() = default;
  IterationState(std::vector<int> indices, std::string text) : indices_(std::move(indices)), text_(std::move(text)) {}
  IterationState(std::vector<int> indices, std::string text, const IterationState* parent)
      : indices_(std::move(indices)), text_(std::move(text)), parent_(parent) {}
  IterationState(const IterationState&) = default;
  IterationState(IterationState&&) noexcept = default;
  IterationState& operator=(const IterationState&) = default;
  IterationState& operator=(IterationState&&) noexcept = default;
  virtual ~IterationState() = default;

  // std::out_of_range "invalid vector subscript" for a level the state lacks.
  int get(std::size_t level) const;
  int last() const;
  const std::vector<int>& getIndices() const { return indices_; }
  const std::string& getText() const { return text_; }
  const IterationState* getParent() const { return parent_; }
  bool isEmpty() const { return indices_.empty() && text_.empty(); }
  // Makes this the state of those indices, without text or parent, in the room it has.
  void reset(const int* begin, const int* end) {
    indices_.assign(begin, end);
    text_.clear();
    parent_ = nullptr;
  }

 private:
  std::vector<int> indices_;
  std::string text_;
  const IterationState* parent_ = nullptr;
};

// Tests a complete combination of an iteration.
class InstanceFilter {
 public:
  virtual ~InstanceFilter() = default;
  virtual bool accepts(const IterationState& state) const = 0;
};

}  // namespace dravelrules_51_0
