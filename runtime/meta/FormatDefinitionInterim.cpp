/*
 * Supplies a field format factory that answers null and a code point count for UTF-8 text.
 */
#include "runtime/meta/FormatDefinitionInterim.h"

namespace dravelrules_51_0::format_interim {

IFormatDefinition* createFormatDefinition(int, const void*, MetaDatenartVZApp&) { return nullptr; }

int utf8Length(std::string_view text) {
  const int invalid = static_cast<int>(text.size());
  int count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80 && b <= 0xBF) return invalid;
    std::size_t extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    // Tested before the loop reads the continuation bytes: "a" followed by a lone 0xC3 has i = 1,
    // extra = 1 and size 2, so the byte length 2 is returned.
    if (i + extra >= text.size()) return invalid;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if (c < 0x80 || c > 0xBF) return invalid;
    }
    i += extra + 1;
    ++count;
  }
  return count;
}

}  // namespace dravelrules_51_0::format_interim
