/*
 * Sorts the accepted keys by length and records where each length starts, so that slot() compares
 * only keys of equal length.
 */
#include "runtime/meta/SchluesselListe.h"

#include <algorithm>

namespace dravelrules_51_0 {

SchluesselListe::SchluesselListe(const std::vector<const std::string*>& keys) {
  std::size_t laengste = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    eintraege_.emplace_back(*keys[i], static_cast<int>(i));
    menge_.insert(*keys[i]);
    laengste = std::max(laengste, keys[i]->size());
  }
  std::stable_sort(eintraege_.begin(), eintraege_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() < b.first.size(); });
  // Key lengths 2, 3, 3 give counts 0 0 0 1 2, summed to 0 0 0 1 3: length 3 spans entries 1 to 2.
  anfang_.assign(laengste + 2, 0);
  for (const auto& eintrag : eintraege_) ++anfang_[eintrag.first.size() + 1];
  for (std::size_t n = 1; n < anfang_.size(); ++n) anfang_[n] += anfang_[n - 1];
}

}  // namespace dravelrules_51_0
