#pragma once

#include <cstring>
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
  int slot(std::string_view key) const {
    if (key.size() + 1 >= anfang_.size()) return -1;
    for (std::size_t i = anfang_[key.size()]; i < anfang_[key.size() + 1]; ++i) {
      const std::string_view kandidat = eintraege_[i].first;
      if (kandidat[0] == key[0] && std::memcmp(kandidat.data(), key.data(), key.size()) == 0) {
        return eintraege_[i].second;
      }
    }
    return -1;
  }
  const std::set<std::string>& menge() const { return menge_; }

 private:
  // By length; the keys of length n are entries anfang_[n] to anfang_[n + 1].
  std::vector<std::pair<std::string_view, int>> eintraege_;
  std::vector<std::size_t> anfang_;
  std::set<std::string> menge_;
};

}  // namespace dravelrules_51_0
