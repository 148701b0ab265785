#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "runtime/data/DataStore.h"
#include "runtime/data/FieldKey.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/KeyDomain.h"
#include "runtime/data/KeyReference.h"
#include "runtime/execution/BuiltinAlgorithms.h"
#include "runtime/execution/Combiners.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/execution/StoredNumber.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/LogicValue.h"

namespace dravelrules_51_0 {

// A position of a rule's iteration as small values; index 0 is the first index.
struct KeyState {
  std::size_t levels = 0;
  std::array<int, KeyDomain::kMaxLevels> index{};

  IterationState toIterationState() const {
    return IterationState(std::vector<int>(index.begin(), index.begin() + static_cast<long>(levels)), std::string());
  }
};

// The built-ins of a generated rule table over field keys: the answers of
// RuntimeController's built-ins for the same references and states, without
// building an identifier, a reference or an iteration on the heap.
class KeyBuiltins {
 public:
  using Walk = dravelrules_51_0::Walk;

  explicit KeyBuiltins(RuntimeController& controller)
      : c_(controller), store_(controller.getDataStore()), layout_(store_.getLayout()) {}

  RuntimeController& controller() const { return c_; }

  // The single instance a reference denotes at a state; std::invalid_argument
  // for a level given as a range or an open level the state lacks.
  FieldKey resolve(const KeyState& state, const KeyReference& reference) const {
    FieldKey key;
    const Resolution resolution = resolveInto(state, reference, key);
    if (resolution == Resolution::kRange) throwRangeNotResolvable();
    if (resolution == Resolution::kStateTooShort) throwStateTooShort();
    return key;
  }
  // The same without throwing: why the reference has no single instance, if so.
  enum class Resolution { kDone, kRange, kStateTooShort };
  static Resolution resolveInto(const KeyState& state, const KeyReference& reference, FieldKey& key) {
    key = FieldKey();
    key.node = reference.node;
    for (std::size_t k = 0; k < reference.levels.size(); ++k) {
      const KeyLevel& level = reference.levels[k];
      if (level.from != level.to) return Resolution::kRange;
      if (level.from != IndexConstants::kOpen) {
        key.push(level.from);
      } else if (k + 1 < state.levels) {
        key.push(state.index[k + 1]);
      } else {
        return Resolution::kStateTooShort;
      }
    }
    if (reference.first != IndexConstants::kOpen) {
      key.first = reference.first;
    } else if (state.levels > 0) {
      key.first = state.index[0];
    } else {
      return Resolution::kStateTooShort;
    }
    return Resolution::kDone;
  }
  // The instances a reference names at a state, before any narrowing.
  KeyDomain domainOf(const KeyState& state, const KeyReference& reference) const;
  // Narrows the open levels to what the store recorded; whether any was narrowed.
  bool boundToRecordedOccurrences(const KeyReference& reference, KeyDomain& domain) const;

  // The first instance (the single one, or the first of the walk) for which
  // decisive answers true.
  template <class Decisive>
  bool findInstance(const KeyState& state, const KeyReference& reference, Walk walk, Decisive&& decisive) const {
    if (!reference.isMultiInstance()) return decisive(resolve(state, reference));
    KeyDomain domain = domainOf(state, reference);
    if (walk != Walk::kPlain) boundToRecordedOccurrences(reference, domain);
    if (walk == Walk::kBoundedWithIndexContext && domain.isLarge()) domain.context = &store_.getIndexContext();
    for (KeyWalker it(domain); it.hasNext();) {
      if (decisive(instanceAt(reference, domain.levels, it.next()))) return true;
    }
    return false;
  }

  // Whether decisive answers true for some instance of the references, in
  // list order. Refs: a range of KeyReference (size() and operator[]).
  template <class Refs, class Decisive>
  bool anyInstance(const KeyState& state, const Refs& refs, Walk walk, Decisive&& decisive) const {
    return builtins::anyInstance(Access{*this, state}, refs, walk, decisive);
  }

  template <class Refs>
  LogicValue allFilled(const KeyState& state, const Refs& refs) const {
    return builtins::allFilled(Access{*this, state}, refs);
  }
  template <class Refs>
  LogicValue anyFilled(const KeyState& state, const Refs& refs) const {
    return builtins::anyFilled(Access{*this, state}, refs);
  }
  template <class Refs>
  LogicValue allEmpty(const KeyState& state, const Refs& refs) const {
    return builtins::allEmpty(Access{*this, state}, refs);
  }
  template <class Refs>
  LogicValue anyEmpty(const KeyState& state, const Refs& refs) const {
    return builtins::anyEmpty(Access{*this, state}, refs);
  }
  template <class Refs>
  LogicValue partlyFilled(const KeyState& state, const Refs& refs) const {
    return builtins::partlyFilled(Access{*this, state}, refs);
  }
  template <class Refs>
  LogicValue moreThanOneFilled(const KeyState& state, const Refs& refs) const {
    return builtins::moreThanOneFilled(Access{*this, state}, refs);
  }

  template <class Refs>
  KRVRationalNumber summe(const KeyState& state, const Refs& refs) const {
    return builtins::aggregate(Access{*this, state}, refs, NumberCombiner::SummeCombiner(), true);
  }

 private:
  struct Access;

 public:
  // The access of the built-ins above at a state, for a caller that picks the
  // algorithm of BuiltinAlgorithms.h itself.
  Access access(const KeyState& state) const;

  // Sections by their index in the store layout; occurrence i and first index j, 0 meaning any.
  LogicValue existsSection(int section, int i, int j) const;
  // Also usable when the section is absent: the section instance is not faulty.
  LogicValue sectionAbsent(int section, int sectionNode, int i, int j) const;

  FieldKey instanceAt(const KeyReference& reference, std::size_t levels,
                      const std::array<int, KeyDomain::kMaxLevels>& combination) const {
    FieldKey key;
    key.node = reference.node;
    key.first = combination[0];
    key.assign(std::span<const int>(combination.data() + 1, levels - 1));
    return key;
  }

 private:
  // The instances of a key reference at a state, for the algorithms of BuiltinAlgorithms.h.
  // A reference over one instance is resolved once: no level of it is open, so no bound narrows it.
  class Iteration {
   public:
    Iteration(const KeyBuiltins& b, const KeyState& state, const KeyReference& reference)
        : b_(b), reference_(reference), single_(!reference.isMultiInstance()) {
      if (single_) {
        key_ = b.resolve(state, reference);
      } else {
        domain_ = b.domainOf(state, reference);
      }
    }
    long long total() const { return single_ ? 1 : domain_.size(); }
    const IFormatDefinition* format() const { return b_.layout_.node(reference_.node).format; }
    bool narrowFirstToStore() {
      return !single_ && domain_.isOpen(0) && domain_.restrictUpper(0, b_.store_.getLevelMaximum(0));
    }
    bool boundToRecordedOccurrences() { return !single_ && b_.boundToRecordedOccurrences(reference_, domain_); }
    void attachIndexContext() {
      if (!single_ && domain_.isLarge()) domain_.context = &b_.store_.getIndexContext();
    }
    template <class Visit>
    bool forEach(Visit&& visit) const {
      if (single_) return visit(key_);
      for (KeyWalker it(domain_); it.hasNext();) {
        if (visit(b_.instanceAt(reference_, domain_.levels, it.next()))) return true;
      }
      return false;
    }

   private:
    const KeyBuiltins& b_;
    KeyReference reference_;  // a table's list hands out its references by value
    bool single_;
    FieldKey key_;
    KeyDomain domain_;
  };

  // The built-ins at one state; key references carry no instance filter.
  struct Access {
    const KeyBuiltins& b;
    const KeyState& state;

    static constexpr bool filtered(const KeyReference&) { return false; }
    static constexpr bool hasFilter(const KeyReference&) { return false; }
    template <class Decisive>
    bool findInstance(const KeyReference& reference, Walk walk, Decisive&& decisive) const {
      return b.findInstance(state, reference, walk, decisive);
    }
    // The controller's answers; a store without faulty instances has no faulty group either.
    int fieldState(const FieldKey& key, bool withGroups) const {
      if (!isUsable(key, withGroups)) return 2;
      return b.store_.hasValue(key) ? 0 : 1;
    }
    bool isUsable(const FieldKey& key, bool withGroups) const {
      return !b.store_.hasFaultyInstances() || b.c_.isUsable(key, withGroups);
    }
    template <class V>
    V read(const FieldKey& key) const {
      if constexpr (std::is_same_v<V, KRVString>) {
        return b.c_.getString(key);
      } else {
        static_assert(std::is_same_v<V, KRVRationalNumber>, "fields are read over keys as texts or numbers");
        const bool usable = isUsable(key, false);
        std::string_view text;
        if (usable) b.store_.lookupValue(key, text);
        return storedNumber(usable, text, b.layout_.node(key.node).format);
      }
    }
    Iteration iteration(const KeyReference& reference) const { return Iteration(b, state, reference); }
  };

  [[noreturn]] static void throwRangeNotResolvable();
  [[noreturn]] static void throwStateTooShort();

  RuntimeController& c_;
  DataStore& store_;
  const StoreLayout& layout_;
};

inline KeyBuiltins::Access KeyBuiltins::access(const KeyState& state) const { return Access{*this, state}; }

}  // namespace dravelrules_51_0
