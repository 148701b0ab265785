#include "comp/olvakrv2/data/IdentifierPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "util/TextHash.h"

namespace olva::krv2 {

IdentifierPool::Name::Name(std::string text, std::uint64_t order)
    : text(std::move(text)), order(order), hash(util::textHash(this->text)) {}

namespace {

constexpr std::size_t kMaxEntries = 32768;
constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
constexpr std::size_t kLongestName = 512;
constexpr std::size_t kLongestIndexList = 16;

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct ListHash {
  using is_transparent = void;
  std::size_t operator()(std::span<const int> list) const {
    std::size_t h = list.size();
    for (const int index : list) h = (h ^ static_cast<unsigned>(index)) * 0x9E3779B97F4A7C15ull;
    return h;
  }
  std::size_t operator()(const std::vector<int>& list) const { return (*this)(std::span<const int>(list)); }
};

struct ListEqual {
  using is_transparent = void;
  bool operator()(std::span<const int> a, std::span<const int> b) const {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
};

using Name = IdentifierPool::Name;

// Apart from where an order is taken between two neighbours, the orders of
// names stored after the last one (or before the first) lie this far apart,
// so that names coming in their order leave room for many more.
constexpr std::uint64_t kOrderStep = std::uint64_t{1} << 40;
// Names looked at on each side for one with an order.
constexpr std::size_t kNeighbourSteps = 4;

// Elements of node-based sets and of a deque keep their address for good.
struct Pool {
  std::mutex mutex;
  std::deque<Name> names;
  std::unordered_map<std::string_view, const Name*, TextHash, std::equal_to<>> byText;
  std::map<std::string_view, const Name*> inOrder;
  std::unordered_set<std::vector<int>, ListHash, ListEqual> lists;
  std::size_t bytes = 0;

  bool hasRoom(std::size_t size) const {
    return names.size() + lists.size() < kMaxEntries && bytes + size <= kMaxBytes;
  }

  // The order of a new name: strictly between those of the nearest
  // neighbours that have one; 0 when there is no room, or when no such
  // neighbour lies among the next few names (so that names without one do
  // not make each new name walk past them all).
  // next: the first name after it.
  std::uint64_t orderFor(std::map<std::string_view, const Name*>::const_iterator next) const {
    std::uint64_t below = 0;
    bool hasBelow = false;
    auto it = next;
    for (std::size_t step = 0; it != inOrder.begin(); ++step) {
      if (step == kNeighbourSteps) return 0;
      --it;
      if (it->second->order != 0) {
        below = it->second->order;
        hasBelow = true;
        break;
      }
    }
    std::uint64_t above = ~std::uint64_t{0};
    bool hasAbove = false;
    it = next;
    for (std::size_t step = 0; it != inOrder.end(); ++it, ++step) {
      if (step == kNeighbourSteps) return 0;
      if (it->second->order != 0) {
        above = it->second->order;
        hasAbove = true;
        break;
      }
    }
    // Orders lie in (0, ~0): both ends stay free.
    const std::uint64_t gap = above - below;
    if (gap < 2) return 0;
    if (!hasAbove && hasBelow) return below + std::min(kOrderStep, gap / 2);
    if (!hasBelow && hasAbove) return above - std::min(kOrderStep, gap / 2);
    return below + gap / 2;
  }
};

// The pool's last answers, in slots by a key of what was asked: a caller
// asks for the same texts and lists again and again. A slot's answer is taken
// only when it equals what was asked, so a slot that another thread
// overwrote costs a pool look-up and nothing else.
template <class Kept>
class RecentAnswers {
 public:
  template <class Asked, class Equal>
  const Kept* find(std::size_t key, const Asked& asked, Equal&& equal) const {
    const Kept* kept = slot(key).load(std::memory_order_acquire);
    return kept != nullptr && equal(*kept, asked) ? kept : nullptr;
  }
  void keep(std::size_t key, const Kept* kept) { slot(key).store(kept, std::memory_order_release); }
  void clear() {
    for (auto& slot : slots_) slot.store(nullptr, std::memory_order_release);
  }

 private:
  static constexpr std::size_t kSlots = 1024;

  std::atomic<const Kept*>& slot(std::size_t key) const { return slots_[key % kSlots]; }

  mutable std::array<std::atomic<const Kept*>, kSlots> slots_{};
};

// Names by where the asked text lies (text that now lies where other text
// lay only misses), lists by their hash.
std::size_t placeKey(std::string_view text) {
  const auto at = reinterpret_cast<std::uintptr_t>(text.data());
  return (at >> 3) ^ (at >> 13) ^ text.size();
}

bool sameText(const Name& kept, std::string_view text) {
  return kept.text.size() == text.size() &&
         (text.empty() || std::memcmp(kept.text.data(), text.data(), text.size()) == 0);
}

constinit RecentAnswers<Name> recentNames;
constinit RecentAnswers<std::vector<int>> recentLists;

// Freed when the plug-in is unloaded or the process ends; identifiers destroyed
// later only compare their pointer, and the recent answers are emptied first.
struct ClosingPool : Pool {
  ~ClosingPool() {
    recentNames.clear();
    recentLists.clear();
  }
};

Pool& pool() {
  static ClosingPool instance;
  return instance;
}

const Name* keptName(std::string_view text) {
  Pool& p = pool();
  const std::lock_guard<std::mutex> lock(p.mutex);
  if (const auto found = p.byText.find(text); found != p.byText.end()) return found->second;
  if (!p.hasRoom(text.size())) return nullptr;
  // Room first: then what changes the pool either fails leaving it as it was, or cannot fail.
  p.byText.reserve(p.byText.size() + 1);
  const auto next = p.inOrder.lower_bound(text);
  const std::uint64_t order = p.orderFor(next);
  const Name* kept = &p.names.emplace_back(std::string(text), order);
  try {
    p.inOrder.emplace_hint(next, kept->text, kept);
    p.byText.emplace(kept->text, kept);
  } catch (...) {
    p.inOrder.erase(kept->text);
    p.names.pop_back();
    throw;
  }
  p.bytes += text.size();
  return kept;
}

const std::vector<int>* pooledList(std::span<const int> list) {
  Pool& p = pool();
  const std::lock_guard<std::mutex> lock(p.mutex);
  if (const auto found = p.lists.find(list); found != p.lists.end()) return &*found;
  const std::size_t size = list.size() * sizeof(int);
  if (!p.hasRoom(size)) return nullptr;
  const std::vector<int>* kept = &*p.lists.emplace(list.begin(), list.end()).first;
  p.bytes += size;
  return kept;
}

}  // namespace

const IdentifierPool::Name* IdentifierPool::pooledName(std::string_view text) {
  if (text.size() > kLongestName) return nullptr;
  const std::size_t key = placeKey(text);
  if (const Name* name = recentNames.find(key, text, sameText)) return name;
  const Name* kept = keptName(text);
  if (kept != nullptr) recentNames.keep(key, kept);
  return kept;
}

const std::string* IdentifierPool::name(std::string_view text) {
  const Name* kept = pooledName(text);
  return kept != nullptr ? &kept->text : nullptr;
}

const std::vector<int>* IdentifierPool::indices(std::span<const int> list) {
  if (list.size() > kLongestIndexList) return nullptr;
  const std::size_t key = ListHash{}(list);
  if (const std::vector<int>* kept = recentLists.find(key, list, ListEqual{})) return kept;
  const std::vector<int>* kept = pooledList(list);
  if (kept != nullptr) recentLists.keep(key, kept);
  return kept;
}

}  // namespace olva::krv2
