#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/TextHash.h"

namespace dravelrules_51_0 {

// Open-addressing hash index from texts to small values, sized once for the
// number of texts it will hold. The texts are not copied: they must outlive
// the index (the meta model points into its constant tables).
template <class Value>
class TextIndex {
 public:
  TextIndex() = default;
  explicit TextIndex(std::size_t anzahl) {
    std::size_t groesse = 8;
    while (groesse < 2 * anzahl) groesse *= 2;
    slots_.resize(groesse);
  }

  // The value of the text; inserted as a default value when it is missing.
  // Must not be called more often than the size given allows.
  Value& operator[](std::string_view text) {
    Slot& slot = suche(text);
    if (!slot.belegt) {
      slot.belegt = true;
      slot.text = text;
      slot.value = Value();
    }
    return slot.value;
  }

  // Null when the text is missing.
  const Value* find(std::string_view text) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = const_cast<TextIndex*>(this)->suche(text);
    return slot.belegt ? &slot.value : nullptr;
  }

 private:
  struct Slot {
    std::string_view text;
    Value value{};
    bool belegt = false;
  };

  static std::size_t hash(std::string_view text) { return static_cast<std::size_t>(olva::util::textHash(text)); }

  Slot& suche(std::string_view text) {
    const std::size_t maske = slots_.size() - 1;
    for (std::size_t i = hash(text) & maske;; i = (i + 1) & maske) {
      Slot& slot = slots_[i];
      if (!slot.belegt || slot.text == text) return slot;
    }
  }

  std::vector<Slot> slots_;
};

}  // namespace dravelrules_51_0
