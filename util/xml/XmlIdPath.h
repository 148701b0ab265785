#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "util/xml/XmlQueryPlan.h"

namespace olva::util::xml {

// The current path's steps by their names' ids, with room for the deepest
// path a read follows, so that following it allocates nothing.
template <std::size_t Capacity>
class XmlIdPath {
 public:
  using Step = XmlQueryPlan::IdStep;

  // Throws std::length_error beyond the capacity.
  void push(const Step& step) {
    if (size_ == Capacity) throw std::length_error("XmlIdPath: deeper than its capacity");
    steps_[size_++] = step;
  }
  void pop() {
    if (size_ != 0) --size_;
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  const Step& back() const { return steps_[size_ - 1]; }
  const Step& operator[](std::size_t k) const { return steps_[k]; }

 private:
  std::array<Step, Capacity> steps_;  // left uninitialised beyond size_
  std::size_t size_ = 0;
};

}  // namespace olva::util::xml
