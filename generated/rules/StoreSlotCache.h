#pragma once
// What one run of the rules read about the fixed instances of its table
// (RefPlans slots): whether a value is stored and its text, whether the
// instance is usable, and the stored text as a number. Lives for one run over
// one data store, which the rules do not change; each answer is the
// controller's for the same key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "runtime/data/DataStore.h"
#include "runtime/data/FieldKey.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"
#include "runtime/values/RationalNumber.h"

namespace olva_q71_2022::rules {

class StoreSlotCache {
 public:
  static constexpr std::size_t kSlots = 256;

  explicit StoreSlotCache(const dravelrules_51_0::RuntimeController& controller)
      : c_(controller), store_(controller.getDataStore()) {}
  StoreSlotCache(const StoreSlotCache&) = delete;
  StoreSlotCache& operator=(const StoreSlotCache&) = delete;

  // 0 a usable value is stored, 1 no value is stored, 2 not usable.
  int fieldState(std::size_t slot, const dravelrules_51_0::FieldKey& key, bool withGroups) {
    if (!isUsable(slot, key, withGroups)) return 2;
    return lookedUp(slot, key).stored ? 0 : 1;
  }
  bool isUsable(std::size_t slot, const dravelrules_51_0::FieldKey& key, bool withGroups) {
    const std::uint8_t known = withGroups ? kGroupsKnown : kPlainKnown;
    const std::uint8_t usable = withGroups ? kGroupsUsable : kPlainUsable;
    std::uint8_t& f = flags_[slot];
    if ((f & known) == 0) f = static_cast<std::uint8_t>(f | known | (c_.isUsable(key, withGroups) ? usable : 0));
    return (f & usable) != 0;
  }
  dravelrules_51_0::KRVString string(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    using dravelrules_51_0::KRVString;
    if (!isUsable(slot, key, false)) return KRVString::absentString();
    const Text& text = lookedUp(slot, key);
    if (text.size == 0) return KRVString::emptyString();
    return KRVString(std::string(text.data, text.size), false, false);
  }
  dravelrules_51_0::KRVRationalNumber number(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    using dravelrules_51_0::KRVRationalNumber;
    if (!isUsable(slot, key, false) || lookedUp(slot, key).size == 0) return c_.getNumber(key);
    std::uint8_t& f = flags_[slot];
    if ((f & kParsed) == 0) {
      const Text& text = texts_[slot];
      new (&numbers_[slot].value) dravelrules_51_0::RationalNumber(std::string_view(text.data, text.size));
      f = static_cast<std::uint8_t>(f | kParsed);
    }
    return KRVRationalNumber(numbers_[slot].value, false, false, false, false);
  }

 private:
  enum : std::uint8_t {
    kLookedUp = 1,
    kPlainKnown = 2,
    kPlainUsable = 4,
    kGroupsKnown = 8,
    kGroupsUsable = 16,
    kParsed = 32,
  };
  struct Text {
    const char* data;
    std::size_t size;
    bool stored;
  };
  // Filled on first use: the cache costs nothing for the slots a run does not read.
  union NumberCell {
    NumberCell() {}
    dravelrules_51_0::RationalNumber value;
  };

  const Text& lookedUp(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    Text& text = texts_[slot];
    std::uint8_t& f = flags_[slot];
    if ((f & kLookedUp) == 0) {
      std::string_view value;
      text.stored = store_.lookupValue(key, value);
      text.data = value.data();
      text.size = value.size();
      f = static_cast<std::uint8_t>(f | kLookedUp);
    }
    return text;
  }

  const dravelrules_51_0::RuntimeController& c_;
  const dravelrules_51_0::DataStore& store_;
  std::array<std::uint8_t, kSlots> flags_{};
  std::array<Text, kSlots> texts_;
  std::array<NumberCell, kSlots> numbers_;
};

}  // namespace olva_q71_2022::rules
