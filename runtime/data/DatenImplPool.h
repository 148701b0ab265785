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
  std::size_t capacity() const { return capacity_; }
  // Empty again; the room stays.
  void clear() { size_ = 0; }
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
    copy(at, indices.data(), indices.size() * sizeof(int));
    copy(at + indices.size(), text.data(), text.size());
    const std::size_t textAt = size_ + indices.size();
    size_ += units;
    return textAt;
  }

 private:
  // Copies bytes; up to 32 (most indices and texts) by two moves of a size
  // that may overlap in the middle, without a call.
  static void copy(void* to, const void* from, std::size_t bytes) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    if (bytes > 32) {
      std::memcpy(out, in, bytes);
    } else if (bytes >= 16) {
      moveTwo<16>(out, in, bytes);
    } else if (bytes >= 8) {
      moveTwo<8>(out, in, bytes);
    } else if (bytes >= 4) {
      moveTwo<4>(out, in, bytes);
    } else if (bytes > 0) {
      out[0] = in[0];
      out[bytes / 2] = in[bytes / 2];
      out[bytes - 1] = in[bytes - 1];
    }
  }
  // The first and the last size bytes of bytes (size <= bytes <= 2 * size).
  template <std::size_t size>
  static void moveTwo(unsigned char* out, const unsigned char* in, std::size_t bytes) {
    unsigned char head[size];
    unsigned char tail[size];
    std::memcpy(head, in, size);
    std::memcpy(tail, in + bytes - size, size);
    std::memcpy(out, head, size);
    std::memcpy(out + bytes - size, tail, size);
  }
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
