#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olva::krv2 {

// Names and index lists of stored identifiers, kept once per loaded
// plug-in and freed when it is unloaded, so that a stored identifier points at them
// instead of holding copies. A form knows a bounded set of names; once the
// pool has reached its limit (from names no form knows) it answers null and
// the caller keeps its own copy. Safe to call from any thread.
class IdentifierPool {
 public:
  // A pooled name and its place in the order of the pooled names: of two
  // names that both have one (not 0), the one with the smaller comes first
  // by text. A name keeps its place for good; one that finds no room between
  // its neighbours has none.
  struct Name {
    Name(std::string text, std::uint64_t order);
    std::string text;
    std::uint64_t order = 0;
    // util::textHash(text).
    std::uint64_t hash = 0;
    // A layout node of the name with the serial of its layout (see LayoutNodeMemo).
    mutable std::atomic<std::uint64_t> layoutNode{0};
    // The same for the layout of the kXML writer.
    mutable std::atomic<std::uint64_t> writerNode{0};
  };

  static const std::string* name(std::string_view text);
  static const Name* pooledName(std::string_view text);
  static const std::vector<int>* indices(std::span<const int> list);
};

}  // namespace olva::krv2
