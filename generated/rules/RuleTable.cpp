/*
 * Looks up entries of the constant rule table by linear scan, giving nullptr when nothing matches,
 * and turns node kinds into printable names.
 */
#include "generated/rules/RuleTable.h"

#include <array>

namespace olva_q71_2022::rules {

std::string_view nodeKindName(NodeKind kind) {
  // Indexed by enum value, so the order must follow NodeKind exactly; a missing entry still
  // compiles and leaves an empty name at the end.
  static constexpr std::array<std::string_view, kNodeKindCount> kNames{
      "and",
      "or",
      "not",
      "allFilled",
      "allEmpty",
      "anyFilled",
      "anyEmpty",
      "partlyFilled",
      "moreThanOneFilled",
      "existsSectionInState",
      "sectionAbsent",
      "compareNumbers",
      "compareString",
      "compareDates",
      "getNumber",
      "getString",
      "summe",
      "number",
      "text",
      "multiply",
      "subtract",
      "today",
      "getYear",
      "metaVZ",
      "resolveIdentifier",
      "getSubstring",
      "getNumberFromSubstring",
      "parseDate",
      "getDateRangeStart",
      "getDateRangeEnd",
  };
  const auto index = static_cast<std::size_t>(kind);
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

const RuleEntry* findRule(std::string_view name) {
  // The name must match exactly, case included; with duplicates the first entry wins.
  for (const RuleEntry& rule : ruleTable().rules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

const RunList* findRunList(int regelart, const char* section) { return findRunList(ruleTable(), regelart, section); }

const RunList* findRunList(const RuleTable& table, int regelart, const char* section) {
  // The engine asks with the table's own section names: most often the very texts of its lists.
  for (const RunList& list : table.runLists) {
    // Compares addresses, not text, which is cheap and also matches nullptr with nullptr for the
    // Global list.
    if (list.regelart == regelart && list.section == section) return &list;
  }
  for (const RunList& list : table.runLists) {
    // Skips a list when just one side is null, so the text comparison below never builds a
    // string_view from nullptr.
    if (list.regelart != regelart || (list.section == nullptr) != (section == nullptr)) continue;
    if (section == nullptr || std::string_view(list.section) == section) return &list;
  }
  return nullptr;
}

}  // namespace olva_q71_2022::rules
