#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "runtime/data/FieldKey.h"
#include "runtime/data/IndexContext.h"

namespace dravelrules_51_0 {

// An iteration domain as small values: a lower and an upper bound per level
// (level 0 the first index), as IterationSpec holds them for a domain
// without marker level and instance filter. With an index context a value
// that the walk reaches by counting on (not the lower bound a level is reset
// to) must exist as a prefix among the stored instances.
struct KeyDomain {
  static constexpr std::size_t kMaxLevels = FieldKey::kMaxLevels + 1;

  std::size_t levels = 0;
  std::array<int, kMaxLevels> lower{};
  std::array<int, kMaxLevels> upper{};
  IndexContext* context = nullptr;
  int fixedLevel = -1;

  // Product of the level sizes; 0 when a level is empty.
  long long size() const {
    long long product = 1;
    for (std::size_t i = 0; i < levels; ++i) {
      const long long count = static_cast<long long>(upper[i]) - lower[i] + 1;
      if (count <= 0) return 0;
      product = product > (1LL << 40) / count ? (1LL << 40) : product * count;
    }
    return product;
  }
  // More than 100 combinations over the levels of positive size.
  bool isLarge() const {
    long long product = 1;
    for (std::size_t i = 0; i < levels; ++i) {
      const long long count = static_cast<long long>(upper[i]) - lower[i] + 1;
      if (count <= 0) continue;
      product *= count;
      if (product > 100) return true;
    }
    return false;
  }
  bool isOpen(std::size_t level) const { return level < levels && lower[level] < upper[level]; }
  // Lowers the upper bound of an open level to max(n, lower) when n is below it.
  bool restrictUpper(std::size_t level, int n) {
    if (level >= levels || lower[level] == upper[level] || n >= upper[level]) return false;
    upper[level] = std::max(n, lower[level]);
    return true;
  }
  // Narrows level i + 1 to v[i]; 0 leaves a level free. False as soon as a
  // value lies outside its level's bounds.
  bool restrictTo(std::span<const int> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i] == 0) continue;
      const std::size_t level = i + 1;
      if (level >= levels || values[i] < lower[level] || values[i] > upper[level]) return false;
      lower[level] = upper[level] = values[i];
    }
    return true;
  }
};

// Odometer over a KeyDomain in the order of IterationSpecIterator: level 0
// outermost, the innermost level fastest. Refers to its domain.
class KeyWalker {
 public:
  explicit KeyWalker(const KeyDomain& domain) : domain_(&domain), current_(domain.lower) {
    single_ = true;
    for (std::size_t level = 0; level < domain.levels; ++level) {
      if (domain.lower[level] > domain.upper[level]) {
        hasNext_ = false;
        return;
      }
      single_ = single_ && domain.lower[level] == domain.upper[level];
    }
    hasNext_ = true;
  }

  bool hasNext() const { return hasNext_; }
  // The current combination (levels() values), then advances; call only while hasNext.
  const std::array<int, KeyDomain::kMaxLevels>& next() {
    if (single_) {
      // A single point, and a domain without levels, has exactly one combination.
      hasNext_ = false;
      return current_;
    }
    taken_ = current_;
    hasNext_ = advance();
    return taken_;
  }

 private:
  // The innermost level that can count on does, the levels inside it start
  // again at their lower bounds; a value counted to must be a stored prefix
  // when the domain has an index context.
  bool advance() {
    const KeyDomain& d = *domain_;
    for (std::size_t level = d.levels; level-- > 0;) {
      while (current_[level] < d.upper[level]) {
        ++current_[level];
        if (d.context != nullptr &&
            !d.context->existsPrefix(std::span<const int>(current_.data(), level + 1), d.fixedLevel)) {
          continue;
        }
        for (std::size_t inner = level + 1; inner < d.levels; ++inner) current_[inner] = d.lower[inner];
        return true;
      }
    }
    return false;
  }

  const KeyDomain* domain_;
  std::array<int, KeyDomain::kMaxLevels> current_;
  std::array<int, KeyDomain::kMaxLevels> taken_{};
  bool single_ = false;
  bool hasNext_ = false;
};

}  // namespace dravelrules_51_0
