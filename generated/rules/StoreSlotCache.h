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
  // The fixed slots holding a value, slot s as bit s % 64 of word s / 64 (all
  // read in the one pass), or null where those bits do not answer the slots'
  // presence: a store with a faulty instance, or slots looked up one by one.
  const std::uint64_t* storedBits() {
    if (anyFaulty_ || fixed_.count == 0) return nullptr;
    if (!fixedRead_) readFixed();
    return stored_.data();
  }
  // Forgets what was read for slots first ... first + count - 1 (their keys changed).
  void forget(std::size_t first, std::size_t count) {
    std::fill(flags_.begin() + static_cast<long>(first), flags_.begin() + static_cast<long>(first + count), 0);
  }
  // 0 a usable value is stored, 1 no value is stored, 2 not usable.
  int fieldState(std::size_t slot, const dravelrules_51_0::FieldKey& key, bool withGroups) {
    if (!isUsable(slot, key, withGroups)) return 2;
    return (lookedUp(slot, key) & kStored) != 0 ? 0 : 1;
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
    lookedUp(slot, key);
    const std::string_view text = textOf(slot);
    if (text.empty()) return KRVString::emptyString();
    return KRVString(std::string(text), false, false);
  }
  const dravelrules_51_0::KRVRationalNumber& number(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    NumberCell& cell = numbers_[slot];
    if ((flags_[slot] & kNumber) == 0) {
      const bool usable = isUsable(slot, key, false);
      lookedUp(slot, key);
      new (&cell.value) dravelrules_51_0::KRVRationalNumber(numberOf(key, usable, textOf(slot)));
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
    kStored = 64,
  };
  // The text of a stored value (kStored).
  struct Text {
    const char* data;
    std::size_t size;
  };
  std::string_view textOf(std::size_t slot) const {
    return (flags_[slot] & kStored) != 0 ? std::string_view(texts_[slot].data, texts_[slot].size) : std::string_view();
  }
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

  // The slot's flags once it is looked up.
  std::uint8_t lookedUp(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    if ((flags_[slot] & kLookedUp) == 0) {
      if (slot < fixed_.count) {
        readFixed();
      } else {
        lookUp(slot, key);
      }
    }
    return flags_[slot];
  }
  void lookUp(std::size_t slot, const dravelrules_51_0::FieldKey& key) {
    std::uint8_t& f = flags_[slot];
    std::string_view value;
    if (store_.holdsValuesOf(key.node) && store_.lookupValue(key, value)) {
      texts_[slot] = Text{value.data(), value.size()};
      f = static_cast<std::uint8_t>(f | kStored);
    }
    f = static_cast<std::uint8_t>(f | kLookedUp);
  }
  // Every fixed slot at once, in one pass over the stored keys.
  [[gnu::noinline]] void readFixed() {
    fixedRead_ = true;
    for (std::size_t slot = 0; slot < fixed_.count; ++slot) flags_[slot] = static_cast<std::uint8_t>(flags_[slot] | kLookedUp);
    if (fixed_.nodeBegins.empty()) return;
    const std::vector<dravelrules_51_0::FieldKey>& stored = store_.getStoredKeys();
    const dravelrules_51_0::FieldKey* keys = stored.data();
    const std::size_t count = stored.size();
    const std::uint16_t* begins = fixed_.nodeBegins.data();
    const std::size_t nodes = fixed_.nodeBegins.size() - 1;
    for (std::size_t position = 0; position < count; ++position) {
      const dravelrules_51_0::FieldKey& key = keys[position];
      // A node below 0 wraps round beyond the last.
      const auto node = static_cast<std::size_t>(static_cast<std::uint32_t>(key.node));
      if (node >= nodes) continue;
      for (std::size_t i = begins[node]; i < begins[node + 1]; ++i) {
        const auto slot = static_cast<std::size_t>(fixed_.byNode[i]);
        if (!(fixed_.keys[slot] == key)) continue;
        const std::string_view value = store_.storedTextAt(position);
        texts_[slot] = Text{value.data(), value.size()};
        flags_[slot] = static_cast<std::uint8_t>(flags_[slot] | kStored);
        stored_[slot / 64] |= std::uint64_t{1} << slot % 64;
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
  bool fixedRead_ = false;
  std::array<std::uint64_t, kSlots / 64> stored_{};  // by readFixed
  std::array<std::uint8_t, kSlots> flags_{};
  std::array<Text, kSlots> texts_;
  std::array<NumberCell, kSlots> numbers_;
};

}  // namespace olva_q71_2022::rules
