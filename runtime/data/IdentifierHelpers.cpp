/*
 * Derives identifiers and index keys from other identifiers and compares identifiers with
 * patterns. Parents are found by dropping the last path segment and the last repetition index. In
 * patterns 0 is a wildcard: specialize fills such positions from a concrete identifier, while the
 * two match functions share one comparison and differ only in how they treat a 1 against a 0.
 */
#include "runtime/data/IdentifierHelpers.h"

#include "runtime/foundation/IIdentifier.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

RtInternalIdentifier toRtInternalIdentifier(const IIdentifier& identifier, const IMetaDataValidierung& meta) {
  return RtInternalIdentifier(meta.getFeldName(identifier.getName()), identifier.getIndices(),
                              identifier.getFirstIndex());
}

std::optional<RtInternalIdentifier> parentIdentifier(const RtInternalIdentifier& identifier, const std::string& path) {
  const std::size_t lastSlash = path.rfind('/');
  // A slash at position 0 means a path like "/A", which has no enclosing group.
  if (lastSlash == std::string::npos || lastSlash == 0) return std::nullopt;
  const std::vector<int>& indices = identifier.getIndices();
  // "/A/B/C" with indices {2, 3} gives "/A/B" with {2}; with just {2} the index is kept, and with
  // none the list stays empty.
  const std::size_t kept = indices.size() > 1 ? indices.size() - 1 : indices.size();
  return RtInternalIdentifier(path.substr(0, lastSlash), std::vector<int>(indices.begin(), indices.begin() + kept),
                              identifier.getFirstIndex());
}

std::vector<int> parentKey(const RtInternalIdentifier& identifier) {
  std::vector<int> key = identifier.getAllIndices();
  // First index 1 with indices {2, 3} gives {1, 2}. An identifier without repetition indices keeps
  // its first index, so the key does not become empty.
  if (key.size() > 1) key.pop_back();
  return key;
}

int lastIndex(const RtInternalIdentifier& identifier) {
  return identifier.getIndices().empty() ? -1 : identifier.getIndices().back();
}

// A slash at any position counts, not just a leading one.
bool isPathName(const RtInternalIdentifier& identifier) {
  return identifier.getName().find('/') != std::string::npos;
}

namespace {

// One position of specialize: false when the values clash.
bool specializeValue(int& templateValue, int value) {
  // A 0 on either side yields to the other value: template 0 with value 5 becomes 5, template 3
  // with value 0 stays 3, and 3 with 5 clashes.
  if (value == 0 || value == templateValue) return true;
  if (templateValue != 0) return false;
  templateValue = value;
  return true;
}

}  // namespace

std::optional<RtInternalIdentifier> specialize(const RtInternalIdentifier& pattern,
                                               const RtInternalIdentifier& identifier) {
  const std::vector<int>& values = identifier.getIndices();
  // Guards values[i] below. Surplus indices of the identifier are ignored, so pattern {0, 2} with
  // {4, 2, 9} gives {4, 2}.
  if (values.size() < pattern.getIndices().size()) return std::nullopt;
  // Works on a copy, so the pattern is unchanged and the result keeps its name; names are not
  // compared here.
  RtInternalIdentifier result(pattern);
  int firstIndex = result.getFirstIndex();
  if (!specializeValue(firstIndex, identifier.getFirstIndex())) return std::nullopt;
  result.setFirstIndex(firstIndex);
  std::vector<int>& indices = result.indices();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (!specializeValue(indices[i], values[i])) return std::nullopt;
  }
  return result;
}

namespace {

// Unlike in specialize, a 0 counts as wildcard only in the pattern, and the numbers of indices
// must agree. allowsOne gets the zero-based repetition level and is asked only for a pattern 1
// against an actual 0; the first index has no such exception.
template <typename AllowsOne>
bool matchesIf(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier, AllowsOne allowsOne) {
  if (pattern.getFirstIndex() != 0 && pattern.getFirstIndex() != identifier.getFirstIndex()) return false;
  if (pattern.getName() != identifier.getName()) return false;
  const std::vector<int>& expected = pattern.getIndices();
  const std::vector<int>& actual = identifier.getIndices();
  if (expected.size() != actual.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == 0 || expected[i] == actual[i]) continue;
    if (expected[i] == 1 && actual[i] == 0 && allowsOne(i)) continue;
    return false;
  }
  return true;
}

}  // namespace

bool matches(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier) {
  return matchesIf(pattern, identifier, [](std::size_t) { return false; });
}

bool matchesWithLimits(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier,
                       const IMetaDataValidierung& meta) {
  // The limits are looked up only when a 1 meets a 0. Pattern {1, 2} matches {0, 2} with limits
  // {1, 5} but not with {3, 5}; a level beyond the list gets no exception.
  return matchesIf(pattern, identifier, [&](std::size_t level) {
    const MetaIndexListe& limits = meta.getFeldMaxIndices(pattern.getName());
    return level < limits.size() && limits[level] == 1;
  });
}

}  // namespace dravelrules_51_0
