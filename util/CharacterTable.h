#pragma once

#include <cstddef>
#include <cstdint>

namespace olva::util::utf8str {

// One record of the built-in character table (20 bytes, constant data).
struct CharacterRecord {
  std::uint16_t codePoint;    // 0xFFFF: no character
  std::uint16_t reserved1;
  std::uint32_t majorClass;   // class letter of the general category; 20: no character
  std::uint32_t minorClass;   // general category; 20: no character
  std::uint16_t isoByte;      // ISO 8859-15 byte, 0 when there is none
  std::uint16_t isoFlag;      // 1: member of the strict set
  std::uint16_t casePartner;  // code point of the other case, 0 when there is none
  std::uint16_t reserved2;
};
static_assert(sizeof(CharacterRecord) == 20);

inline constexpr std::size_t CHARACTER_TABLE_SIZE = 650;
// Records below this index stand for the code point of the same number.
inline constexpr std::size_t DIRECT_RECORD_COUNT = 512;

// Major classes.
inline constexpr std::uint32_t CLASS_OTHER = 0;
inline constexpr std::uint32_t CLASS_NUMBER = 2;
inline constexpr std::uint32_t CLASS_PUNCTUATION = 4;
inline constexpr std::uint32_t CLASS_LETTER = 5;
inline constexpr std::uint32_t CLASS_SYMBOL = 8;
inline constexpr std::uint32_t CLASS_SEPARATOR = 14;
inline constexpr std::uint32_t CLASS_NONE = 20;
// Minor classes of letters.
inline constexpr std::uint32_t MINOR_UPPERCASE_LETTER = 6;
inline constexpr std::uint32_t MINOR_LOWERCASE_LETTER = 7;

// Records 0..511 for U+0000..U+01FF, then the contained code points above
// U+01FF in ascending order, then the end marker.
extern const CharacterRecord characterTable[CHARACTER_TABLE_SIZE];

}  // namespace olva::util::utf8str
