#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// For a table X(slot, key) of an entity kind's keys: the slot names as
// enumerators, and the keys (MetaKeys.h) in slot order.
#define KRV_SLOT_ENUM(slot, key) slot,
#define KRV_SLOT_KEY(slot, key) &KEY_##key,

namespace dravelrules_51_0 {

// The keys one kind of meta entity accepts. A key's position in the list
// handed in is its slot.
class SchluesselListe {
 public:
  explicit SchluesselListe(const std::vector<const std::string*>& keys);

  // -1 when the kind does not accept the key.
  int slot(std::string_view key) const;
  const std::set<std::string>& menge() const { return menge_; }

 private:
  // By length, then by text: most lookups are decided by the length.
  std::vector<std::pair<std::string_view, int>> sortiert_;
  std::set<std::string> menge_;
};

}  // namespace dravelrules_51_0
