#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/foundation/IIdentifier.h"
#include "runtime/values/RtStringUtil.h"

// The identity and value checks that precede a field's format check. Each
// answers the error found, with its catalogue text and every placeholder
// filled except "<fieldName>", which the reporter fills.
namespace dravelrules_51_0::FormalValueChecks {

struct FormalerFehler {
  const char* key;
  int id;
  // Whether the report writes the debug trace line.
  bool mitTrace;
  std::string text;
};

std::optional<FormalerFehler> checkIndexCount(const IIdentifier& identifier, std::size_t expected);
std::optional<FormalerFehler> checkIndexLowerBounds(const IIdentifier& identifier);
// One limit per repetition level.
std::optional<FormalerFehler> checkIndexUpperBounds(const IIdentifier& identifier, const std::vector<long>& limits);
// maxUsb: the field's leading-index limit, -2 when it has no leading index.
std::optional<FormalerFehler> checkUsb(const IIdentifier& identifier, int maxUsb);

// Whether checkIndexCount (with the limits' count), checkIndexLowerBounds
// and checkIndexUpperBounds all find nothing, in one look at the indices.
// limits: one per level, of any integer type (held to the range of int they answer the same).
template <class Limits>
inline bool indicesPass(std::span<const int> indices, const Limits& limits) {
  if (indices.size() != limits.size()) return false;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] < 1 || indices[i] > limits[i]) return false;
  }
  return true;
}
inline bool indicesPass(const IIdentifier& identifier, const std::vector<long>& limits) {
  return indicesPass(identifier.getIndices(), limits);
}
// Whether checkUsb finds nothing.
inline bool usbPasses(int firstIndex, int maxUsb) {
  return maxUsb == -2 ? firstIndex == -2 : firstIndex >= 1 && firstIndex <= maxUsb;
}

// Values of 100000 or more UTF-8 characters are too long for any format.
inline constexpr std::size_t kMaxWertZeichen = 100000;
// zeichen: the value's length in UTF-8 characters.
std::optional<FormalerFehler> checkLength(std::size_t zeichen);
inline bool lengthPasses(std::size_t zeichen) { return zeichen < kMaxWertZeichen; }
// Empty, characters outside the character set, leading or trailing blank or
// tab, in that order.
std::optional<FormalerFehler> checkText(const std::string& value, bool zeichensatzOk);
// Whether checkText finds nothing.
inline bool textPasses(std::string_view value, bool zeichensatzOk) {
  return !value.empty() && zeichensatzOk && !RtStringUtil::startsWithBlank(value) && !RtStringUtil::endsWithBlank(value);
}

}  // namespace dravelrules_51_0::FormalValueChecks
