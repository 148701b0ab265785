#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/api/PackedBytes.h"

namespace olva::subhost {

// Texts kept by their shape: every run of digits that reads back as it was
// written (no leading zero, at most 18 digits) is kept as a number beside the
// shape, which holds the rest once for every text of that shape. The findings
// of a document differ mostly in such numbers (instance numbers, values,
// field numbers), so most of them share a handful of shapes.
class TextShapes {
 public:
  TextShapes() = default;
  TextShapes(const TextShapes&) = delete;
  TextShapes& operator=(const TextShapes&) = delete;
  TextShapes(TextShapes&&) = default;
  TextShapes& operator=(TextShapes&&) = default;

  // Appends the text's packed form.
  void encode(std::string_view text, std::string& out);
  // Appends the text of the packed form at p and moves p behind it.
  void decode(const unsigned char*& p, std::string& out) const;
  // Moves p behind the packed form at p.
  void skip(const unsigned char*& p) const;

 private:
  std::uint32_t idOf(std::string_view shape);

  packed::ByteArena arena_;
  // Each shape: its kind ('L' literal text, 'S' with number places), then its bytes.
  std::vector<std::string_view> shapes_;
  std::unordered_map<std::string_view, std::uint32_t> ids_;
  std::string shape_;
  std::vector<std::uint64_t> numbers_;
};

}  // namespace olva::subhost
