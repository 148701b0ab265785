/*
 * Encodes integers in as few seven-bit groups as they need and copies byte runs into heap blocks
 * whose addresses stay fixed while the list of blocks grows.
 */
#include "host/api/PackedBytes.h"

#include <cstring>

namespace olva::subhost::packed {

void appendVarint(std::string& out, std::uint64_t value) {
  // 300 becomes 0xAC 0x02: its low seven bits 0x2C with the high bit set, then 300 >> 7 = 2.
  while (value >= 0x80) {
    out.push_back(static_cast<char>(0x80 | (value & 0x7F)));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

std::uint64_t readVarint(const unsigned char*& p) {
  std::uint64_t value = 0;
  // No end is checked, so p must stand at a complete varint of at most ten bytes.
  for (int shift = 0;; shift += 7) {
    const unsigned char byte = *p++;
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

const unsigned char* ByteArena::append(std::string_view bytes) {
  if (bytes.size() > free_) {
    // A piece larger than a block gets a block of its own.
    const std::size_t size = bytes.size() > kBlock ? bytes.size() : kBlock;
    blocks_.push_back(std::make_unique<unsigned char[]>(size));
    next_ = blocks_.back().get();
    free_ = size;
  }
  unsigned char* at = next_;
  // An empty view may hold a null pointer, which memcpy must not be given.
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  next_ += bytes.size();
  free_ -= bytes.size();
  return at;
}

}  // namespace olva::subhost::packed
