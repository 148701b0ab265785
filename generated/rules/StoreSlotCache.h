#pragma once
// What one run of the rules read about the fixed instances of its table
// (RefPlans slots): whether a value is stored and its text, whether the
// instance is usable, and its value as a number. Lives for one run over
// one data store, which the rules do not change; each answer is the
// controller's for the same key.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/FieldKey.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/execution/StoredNumber.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"

namespace olva_q71_2022::rules {

// The fixed slots (RefPlans) 0 ... count - 1: their keys, and for a layout
// node n the slots whose key has it, byNode[nodeBegins[n] ... nodeBegins[n + 1]).
struct FixedSlots {
  const dravelrules_51_0::FieldKey* keys = nullptr;
  std::size_t count = 0;
  std::span<const std::uint16_t> nodeBegins;
  std::span<const std::int16_t> byNode;
};

class StoreSlotCache {
 public:
  static constexpr std::size_t kSlots = 256;

  explicit StoreSlotCache(const dravelrules_51_0::RuntimeController& controller, const FixedSlots& fixed = {})
      : c_(controller), store_(controller.getDataStore()), anyFaulty_(store_.hasFaultyInstances()), fixed_(fixed) {
    // While the store holds no more keys than there are fixed slots, one pass
    // over them costs less than a lookup per slot; else each slot is looked up.
    if (store_.getStoredKeys().size() > fixed_.count) fixed_.count = 0;
  }
  StoreSlotCache(const StoreSlotCache&) = delete;
  StoreSlotCache& operator=(const StoreSlotCache&) = delete;

  bool anyFaulty() const { return anyFaulty_; }
  // Forgets what was read for slots first ... first + count - 1 (their keys changed).
  void forget(std::size_t first, std::size_t count) {
    std::fill(flags_.begin() + static_cast<long>(first), flags_.begin() + static_cast<long>(first + count), 0);
  }
  // 0 a usable value is stored, 1 no value is stored, 2 not usable.
  int fieldState(std::size_t slot, const dravelrules_51_0::FieldKey& key, bool withGroups) {
    if (!isUsable(slot, key, withGroups)) return 2;
    return lookedUp(slot, key).stored ? 0 : 1;
  }
  // A store without faulty instances has no faulty group either.
  bool isUsable(std::size_t slot, const dravelrules_51_0::FieldKey& key, bool withGroups) {
    if (!anyFaulty_) return true;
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
  const dravelrules_51_0::KRVRationalNumber& number(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    NumberCell& cell = numbers_[slot];
    if ((flags_[slot] & kNumber) == 0) {
      const bool usable = isUsable(slot, key, false);
      const Text& text = lookedUp(slot, key);
      new (&cell.value) dravelrules_51_0::KRVRationalNumber(numberOf(key, usable, std::string_view(text.data, text.size)));
      flags_[slot] = static_cast<std::uint8_t>(flags_[slot] | kNumber);
    }
    return cell.value;
  }

 private:
  enum : std::uint8_t {
    kLookedUp = 1,
    kPlainKnown = 2,
    kPlainUsable = 4,
    kGroupsKnown = 8,
    kGroupsUsable = 16,
    kNumber = 32,
  };
  struct Text {
    const char* data;
    std::size_t size;
    bool stored;
  };
  // Filled on first use: the cache costs nothing for the slots a run does not
  // read. A value holds nothing to release, so none is destroyed.
  union NumberCell {
    NumberCell() {}
    ~NumberCell() {}
    dravelrules_51_0::KRVRationalNumber value;
  };

  // The controller's getNumber (storedNumber); a stored text needs no format.
  dravelrules_51_0::KRVRationalNumber numberOf(const dravelrules_51_0::FieldKey& key, bool usable,
                                               std::string_view text) const {
    using dravelrules_51_0::storedNumber;
    if (usable && !text.empty()) return storedNumber(true, text, nullptr);
    const dravelrules_51_0::IFormatDefinition* format = store_.getLayout().node(key.node).format;
    if (!usable) return storedNumber(false, text, format);
    // Fields without value of one format often follow each other.
    if (!emptyKnown_ || emptyFormat_ != format) {
      emptyOfFormat_ = storedNumber(true, std::string_view(), format);
      emptyFormat_ = format;
      emptyKnown_ = true;
    }
    return emptyOfFormat_;
  }

  const Text& lookedUp(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    Text& text = texts_[slot];
    std::uint8_t& f = flags_[slot];
    if ((f & kLookedUp) == 0) {
      if (slot < fixed_.count) {
        readFixed();
        return text;
      }
      std::string_view value;
      text.stored = store_.holdsValuesOf(key.node) && store_.lookupValue(key, value);
      text.data = value.data();
      text.size = value.size();
      f = static_cast<std::uint8_t>(f | kLookedUp);
    }
    return text;
  }
  // Every fixed slot at once, in one pass over the stored keys.
  [[gnu::noinline]] void readFixed() {
    for (std::size_t slot = 0; slot < fixed_.count; ++slot) {
      texts_[slot] = Text{nullptr, 0, false};
      flags_[slot] = static_cast<std::uint8_t>(flags_[slot] | kLookedUp);
    }
    const std::vector<dravelrules_51_0::FieldKey>& stored = store_.getStoredKeys();
    for (std::size_t position = 0; position < stored.size(); ++position) {
      const dravelrules_51_0::FieldKey& key = stored[position];
      const auto node = static_cast<std::size_t>(key.node);
      if (key.node < 0 || node + 1 >= fixed_.nodeBegins.size()) continue;
      for (std::size_t i = fixed_.nodeBegins[node]; i < fixed_.nodeBegins[node + 1]; ++i) {
        const auto slot = static_cast<std::size_t>(fixed_.byNode[i]);
        if (!(fixed_.keys[slot] == key)) continue;
        const std::string_view value = store_.storedTextAt(position);
        texts_[slot] = Text{value.data(), value.size(), true};
      }
    }
  }

  const dravelrules_51_0::RuntimeController& c_;
  const dravelrules_51_0::DataStore& store_;
  bool anyFaulty_;
  FixedSlots fixed_;  // count 0: the slots are looked up one by one
  // The number of an instance without value under the last format asked for.
  mutable bool emptyKnown_ = false;
  mutable const dravelrules_51_0::IFormatDefinition* emptyFormat_ = nullptr;
  mutable dravelrules_51_0::KRVRationalNumber emptyOfFormat_{0, false, false, false, false};
  std::array<std::uint8_t, kSlots> flags_{};
  std::array<Text, kSlots> texts_;
  std::array<NumberCell, kSlots> numbers_;
};

}  // namespace olva_q71_2022::rules
