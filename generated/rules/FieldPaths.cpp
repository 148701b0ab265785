/*
 * Answers path length queries from a map that the first call builds by walking the field blocks to
 * their null ends, so later calls cost one hash lookup.
 */
#include "generated/rules/FieldPaths.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "generated/MetaTabellen_olva_q71_2022.h"

namespace olva_q71_2022::rules {

int pathSegmentCount(std::string_view uniqueName) {
  static const std::unordered_map<std::string_view, int> counts = [] {
    std::unordered_map<std::string_view, int> out;
    for (auto block = META_FELD_TABELLE; *block != nullptr; ++block) {
      for (const auto* row = *block; row->pfadName != nullptr; ++row) {
        const std::string_view path(row->pfadName);
        // Every segment has a leading slash, so "/UN/Allg/Bank" counts 3. For a repeated unique
        // name emplace keeps the first row.
        out.emplace(row->uniqueName, static_cast<int>(std::count(path.begin(), path.end(), '/')));
      }
    }
    return out;
  }();
  const auto found = counts.find(uniqueName);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace olva_q71_2022::rules
