#pragma once

#include <cstdint>

// Counts the heap bytes in use while a measurement runs and keeps their
// highest level, each block at the size the C library's allocator gives it
// (its header and rounding included), so that a build with and one without
// sanitizers count alike. Under AddressSanitizer it counts through the
// sanitizer's allocation hooks; otherwise through this executable's operator
// new and delete.
class HeapMeter {
 public:
  // Starts a measurement at the bytes in use now.
  HeapMeter();
  HeapMeter(const HeapMeter&) = delete;
  HeapMeter& operator=(const HeapMeter&) = delete;
  ~HeapMeter();

  // The most bytes in use at any moment since the start, above the start.
  std::int64_t peak() const;
  // Bytes in use now, above the start.
  std::int64_t current() const;
};
