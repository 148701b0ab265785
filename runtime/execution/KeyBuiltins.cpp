/*
 * Turns a key reference and an iteration state into a range of indices per level, narrows those
 * ranges to what the store holds, and answers whether a section exists or is absent. A domain
 * comes from domainOf, and boundToRecordedOccurrences then changes it in place, so findInstance
 * calls it before it starts walking. Level 0 is the first index throughout, and the reference's
 * own levels follow, shifted by one.
 */
#include "runtime/execution/KeyBuiltins.h"

#include <stdexcept>

#include "runtime/data/IndexConstants.h"
#include "runtime/data/ReferenceErrors.h"
#include "runtime/data/StoreBounds.h"

namespace dravelrules_51_0 {

void KeyBuiltins::throwRangeNotResolvable() { throw std::invalid_argument(kRangeNotResolvable); }
void KeyBuiltins::throwStateTooShort() { throw std::invalid_argument(kStateTooShort); }

KeyDomain KeyBuiltins::domainOf(const KeyState& state, const KeyReference& reference) const {
  KeyDomain domain;
  domain.levels = reference.levels.size() + 1;
  const auto bound = [&](std::size_t level, int from, int to) {
    // An open level takes both ends from the state: with state indices {2, 5}, an open level 1
    // becomes 5..5. A level beyond the state's depth throws.
    if (from == IndexConstants::kOpen) {
      if (level >= state.levels) throwStateTooShort();
      from = to = state.index[level];
    }
    domain.lower[level] = from;
    domain.upper[level] = to;
  };
  bound(0, reference.first, reference.first);
  for (std::size_t k = 0; k < reference.levels.size(); ++k)
    bound(k + 1, reference.levels[k].from, reference.levels[k].to);
  return domain;
}

bool KeyBuiltins::boundToRecordedOccurrences(const KeyReference& reference, KeyDomain& domain) const {
  const StoreLayout::Node& node = layout_.node(reference.node);
  const bool first = domain.restrictUpper(0, store_.getMaxFirstIndexOfSection(node.section));
  const bool levels = restrictLevelsToStore(store_, domain.levels, reference.relative, 1,
                                            [&](std::size_t level, int n) { return domain.restrictUpper(level, n); });
  // Both restrictions have already run here; calling them inside the || would skip the other
  // levels once the first index was narrowed.
  return first || levels;
}

LogicValue KeyBuiltins::existsSection(int section, int i, int j) const {
  return builtins::existsSection(&store_.section(section), i, j, [](int occurrence) { return occurrence; });
}

LogicValue KeyBuiltins::sectionAbsent(int section, int sectionNode, int i, int j) const {
  return builtins::sectionAbsent(existsSection(section, i, j), [&] {
    FieldKey key;
    key.node = sectionNode;
    // The key order is the reverse of the parameters: j is the first index, i the single
    // repetition level.
    key.first = j;
    key.push(i);
    return c_.isUsable(key, true);
  });
}

}  // namespace dravelrules_51_0
