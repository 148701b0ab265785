#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace dravelrules_51_0 {

// The buffer of a DatenImpl: per value its indices, then its text's bytes
// filling whole units. Grows by doubling; the units taken are written
// once, not filled first. A moved-from pool is empty.
class DatenImplPool {
 public:
  DatenImplPool() = default;
  DatenImplPool(DatenImplPool&& other) noexcept { swap(other); }
  DatenImplPool& operator=(DatenImplPool&& other) noexcept {
    DatenImplPool taken(std::move(other));
    swap(taken);
    return *this;
  }

  const int* data() const { return units_.get(); }
  std::size_t size() const { return size_; }
  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    std::unique_ptr<int[]> grown(new int[capacity]);
    if (size_ > 0) std::memcpy(grown.get(), units_.get(), size_ * sizeof(int));
    units_ = std::move(grown);
    capacity_ = capacity;
  }
  // Appends the indices and then the text: the position of the text's first unit.
  std::size_t append(std::span<const int> indices, std::string_view text) {
    const std::size_t units = indices.size() + (text.size() + sizeof(int) - 1) / sizeof(int);
    if (capacity_ - size_ < units) reserve(std::max(2 * capacity_, size_ + units));
    int* at = units_.get() + size_;
    for (const int index : indices) *at++ = index;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    const std::size_t textAt = size_ + indices.size();
    size_ += units;
    return textAt;
  }

 private:
  void swap(DatenImplPool& other) noexcept {
    std::swap(units_, other.units_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  std::unique_ptr<int[]> units_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace dravelrules_51_0
