#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace dravelrules_51_0 {

// The occurrence numbers of one top-level section that carry values, per
// first index: sorted, distinct (first index, occurrence) pairs.
class SectionOccurrences {
 public:
  void insert(int first, int occurrence) {
    const std::pair<int, int> entry{first, occurrence};
    if (!pairs_.empty() && pairs_.back() == entry) return;
    const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), entry);
    if (at == pairs_.end() || *at != entry) pairs_.insert(at, entry);
  }

  bool empty() const { return pairs_.empty(); }
  void clear() { pairs_.clear(); }
  bool hasFirst(int first) const {
    const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<int, int>{first, -2147483647 - 1});
    return at != pairs_.end() && at->first == first;
  }
  // 1 when the first index carries occurrences, else 0.
  std::size_t count(int first) const { return hasFirst(first) ? 1 : 0; }
  bool contains(int first, int occurrence) const {
    return std::binary_search(pairs_.begin(), pairs_.end(), std::pair<int, int>{first, occurrence});
  }
  // Under any first index.
  bool containsOccurrence(int occurrence) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.second == occurrence; });
  }
  std::size_t occurrenceCount(int first) const {
    return static_cast<std::size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == first; }));
  }
  // Of a first index that carries occurrences.
  int largestOccurrence(int first) const {
    int largest = 0;
    for (const auto& p : pairs_) {
      if (p.first == first) largest = p.second;
    }
    return largest;
  }
  // Of a non-empty section.
  int largestFirst() const { return pairs_.back().first; }
  // The first indices, ascending, each once.
  template <class Visit>
  void forEachFirst(Visit&& visit) const {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      if (i == 0 || pairs_[i].first != pairs_[i - 1].first) visit(pairs_[i].first);
    }
  }

 private:
  std::vector<std::pair<int, int>> pairs_;
};

}  // namespace dravelrules_51_0
