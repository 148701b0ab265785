#include "generated/rules/RuleEngine.h"

namespace olva_q71_2022::rules {

namespace {

// -2, then 1 for every segment of the field's path.
std::vector<int> defaultIndexList(const char* field) {
  const int segments = pathSegmentCount(field);
  if (segments == 0) throw std::logic_error(std::string("Regeltabelle: unbekanntes Feld ") + field);
  std::vector<int> list(static_cast<std::size_t>(segments) + 1, 1);
  list[0] = -2;
  return list;
}

std::vector<IndexRange> levelsOf(const RuleTable& table, const FieldRef& ref) {
  if (ref.levelCount > 0) {
    const auto given = table.levels.subspan(ref.levelBegin, ref.levelCount);
    return {given.begin(), given.end()};
  }
  const int segments = pathSegmentCount(ref.name);
  if (segments == 0) throw std::logic_error(std::string("Regeltabelle: unbekanntes Feld ") + ref.name);
  return std::vector<IndexRange>(static_cast<std::size_t>(segments), IndexRange{1, 1});
}

}  // namespace

std::vector<ResolvedRule> resolveRules(const RuleTable& table) {
  std::vector<ResolvedRule> out;
  out.reserve(table.rules.size());
  for (const RuleEntry& rule : table.rules) {
    ResolvedRule resolved{defaultIndexList(rule.findingField), {}};
    resolved.levels.reserve(rule.refCount);
    for (std::uint16_t i = 0; i < rule.refCount; ++i) {
      resolved.levels.push_back(levelsOf(table, table.refs[rule.refBegin + i]));
    }
    out.push_back(std::move(resolved));
  }
  return out;
}

void refuseRegelart(int regelart) {
  std::ostringstream text;
  text << "Regelart " << regelart << " wird nicht unterstuetzt.";
  throw std::runtime_error(text.str());
}

}  // namespace olva_q71_2022::rules
