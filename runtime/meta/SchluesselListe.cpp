#include "runtime/meta/SchluesselListe.h"

#include <algorithm>

namespace dravelrules_51_0 {

namespace {

bool vor(std::string_view a, std::string_view b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

}  // namespace

SchluesselListe::SchluesselListe(const std::vector<const std::string*>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    sortiert_.emplace_back(*keys[i], static_cast<int>(i));
    menge_.insert(*keys[i]);
  }
  std::sort(sortiert_.begin(), sortiert_.end(), [](const auto& a, const auto& b) { return vor(a.first, b.first); });
}

int SchluesselListe::slot(std::string_view key) const {
  auto it = std::lower_bound(sortiert_.begin(), sortiert_.end(), key,
                             [](const auto& eintrag, std::string_view k) { return vor(eintrag.first, k); });
  return it != sortiert_.end() && it->first == key ? it->second : -1;
}

}  // namespace dravelrules_51_0
