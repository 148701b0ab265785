#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// 32-bit FNV-1a and the seed combination used for identifiers and index
// prefixes.
namespace dravelrules_51_0::IdentifierHash {

inline constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
inline constexpr std::uint32_t kFnvPrime = 16777619u;

inline std::uint32_t fnv1a(std::string_view bytes) {
  std::uint32_t h = kFnvOffsetBasis;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  // Four bytes per round: names are hashed on every store lookup.
  for (; end - p >= 4; p += 4) {
    h = (h ^ static_cast<unsigned char>(p[0])) * kFnvPrime;
    h = (h ^ static_cast<unsigned char>(p[1])) * kFnvPrime;
    h = (h ^ static_cast<unsigned char>(p[2])) * kFnvPrime;
    h = (h ^ static_cast<unsigned char>(p[3])) * kFnvPrime;
  }
  for (; p != end; ++p) h = (h ^ static_cast<unsigned char>(*p)) * kFnvPrime;
  return h;
}

// FNV-1a over the four bytes of a 32-bit value, lowest byte first.
inline std::uint32_t fnv1a(std::uint32_t value) {
  std::uint32_t h = kFnvOffsetBasis;
  for (int shift = 0; shift < 32; shift += 8) {
    h ^= (value >> shift) & 0xFFu;
    h *= kFnvPrime;
  }
  return h;
}

inline std::uint32_t fnv1a(int value) { return fnv1a(static_cast<std::uint32_t>(value)); }

inline void combine(std::uint32_t& seed, std::uint32_t h) {
  seed ^= h + 0x9E3779B9u + (seed << 6) + (seed >> 2);
}

// Combination of the FNV-1a hashes of each element, starting from 0.
inline std::uint32_t ofIndices(const std::vector<int>& indices) {
  std::uint32_t seed = 0;
  for (const int index : indices) combine(seed, fnv1a(index));
  return seed;
}

struct IndexVectorHash {
  std::size_t operator()(const std::vector<int>& indices) const { return ofIndices(indices); }
};

}  // namespace dravelrules_51_0::IdentifierHash
