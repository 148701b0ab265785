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
    single_ =
        std::equal(domain.lower.begin(), domain.lower.begin() + static_cast<long>(domain.levels), domain.upper.begin());
    hasNext_ = single_ || advance(0, true);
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
    hasNext_ = advance(0, false);
    return taken_;
  }

 private:
  bool advance(std::size_t level, bool fresh) {
    if (level == domain_->levels) return true;
    if (!fresh && level + 1 < domain_->levels && advance(level + 1, false)) return true;
    const long long upper = domain_->upper[level];
    for (long long candidate = fresh ? domain_->lower[level] : current_[level] + 1LL; candidate <= upper; ++candidate) {
      current_[level] = static_cast<int>(candidate);
      if (!fresh && domain_->context != nullptr &&
          !domain_->context->existsPrefix(std::span<const int>(current_.data(), level + 1), domain_->fixedLevel)) {
        continue;
      }
      if (advance(level + 1, true)) return true;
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
