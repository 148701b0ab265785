#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Building blocks of the host's compact stores.
namespace olva::subhost::packed {

// Seven bits per byte, the high bit set on every byte but the last.
void appendVarint(std::string& out, std::uint64_t value);
// Reads one and moves p behind it.
std::uint64_t readVarint(const unsigned char*& p);

// Bytes in blocks that never move: what is appended stays where it is, and
// the store grows by one block at a time instead of doubling.
class ByteArena {
 public:
  // Copies the bytes in one piece; answers where they are now.
  const unsigned char* append(std::string_view bytes);

 private:
  static constexpr std::size_t kBlock = 64 * 1024;

  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  std::size_t free_ = 0;  // bytes left in the last block
  unsigned char* next_ = nullptr;
};

}  // namespace olva::subhost::packed
