#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

#include "runtime/meta/MetaWertTypen.h"

namespace dravelrules_51_0 {

// The answers of the string-keyed interface of one meta entity, one slot per
// key, each made on its first request. Concurrent first requests may both
// make the value; only one is kept, so every reader sees the same object.
template <std::size_t N>
class MetaWertSlots {
 public:
  MetaWertSlots() = default;
  MetaWertSlots(const MetaWertSlots&) = delete;
  MetaWertSlots& operator=(const MetaWertSlots&) = delete;
  ~MetaWertSlots() {
    for (auto& slot : slots_) delete slot.load(std::memory_order_relaxed);
  }

  template <class Make>
  const MetaWert& get(std::size_t slot, Make&& make) const {
    if (const MetaWert* value = slots_[slot].load(std::memory_order_acquire)) return *value;
    auto made = std::make_unique<const MetaWert>(make());
    const MetaWert* existing = nullptr;
    if (slots_[slot].compare_exchange_strong(existing, made.get(), std::memory_order_acq_rel)) {
      return *made.release();
    }
    return *existing;
  }

 private:
  mutable std::array<std::atomic<const MetaWert*>, N> slots_{};
};

}  // namespace dravelrules_51_0
