#include "runtime/execution/KeyBuiltins.h"

#include <stdexcept>

#include "runtime/data/IndexConstants.h"

namespace dravelrules_51_0 {

namespace {

const char* const kRangeNotResolvable = "Internal error: the method must not be called for repeatable templates!";
const char* const kStateTooShort =
    "given iteration state is insufficient to resolve all iterations in given layer spec";

int fromState(const KeyState& state, std::size_t level) {
  if (level >= state.levels) throw std::invalid_argument(kStateTooShort);
  return state.index[level];
}

}  // namespace

FieldKey KeyBuiltins::resolve(const KeyState& state, const KeyReference& reference) const {
  FieldKey key;
  key.node = reference.node;
  for (std::size_t k = 0; k < reference.levels.size(); ++k) {
    const KeyLevel& level = reference.levels[k];
    if (level.from != level.to) throw std::invalid_argument(kRangeNotResolvable);
    key.push(level.from == IndexConstants::kOpen ? fromState(state, k + 1) : level.from);
  }
  key.first = reference.first == IndexConstants::kOpen ? fromState(state, 0) : reference.first;
  return key;
}

KeyDomain KeyBuiltins::domainOf(const KeyState& state, const KeyReference& reference) const {
  KeyDomain domain;
  domain.levels = reference.levels.size() + 1;
  const auto bound = [&](std::size_t level, int from, int to) {
    if (from == IndexConstants::kOpen) from = to = fromState(state, level);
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
  bool levels = false;
  std::size_t end = domain.levels;
  if (reference.relative && end > 0) {
    levels = domain.restrictUpper(end - 1, store_.getMaxLastIndex());
    --end;
  }
  for (std::size_t level = 1; level < end; ++level) {
    levels = domain.restrictUpper(level, store_.getLevelMaximum(static_cast<int>(level))) || levels;
  }
  return first || levels;
}

bool KeyBuiltins::addToSum(const KeyState& state, const KeyReference& reference,
                           NumberCombiner::SummeCombiner& combiner) const {
  const IFormatDefinition* format = layout_.node(reference.node).format;
  if (!reference.isMultiInstance()) {
    // One instance, which no bound narrows.
    const FieldKey key = resolve(state, reference);
    if (!c_.isUsable(key, false)) return false;
    combiner.add(c_.getNumber(key), format, true);
    return true;
  }
  KeyDomain domain = domainOf(state, reference);
  const long long total = domain.size();
  long long visited = 0;
  if (domain.isOpen(0) && domain.restrictUpper(0, store_.getLevelMaximum(0))) combiner.addEmpty(format);
  if (boundToRecordedOccurrences(reference, domain)) combiner.addEmpty(format);
  if (domain.isLarge()) domain.context = &store_.getIndexContext();
  for (KeyWalker it(domain); it.hasNext();) {
    const FieldKey key = instanceAt(reference, domain.levels, it.next());
    if (!c_.isUsable(key, false)) return false;
    combiner.add(c_.getNumber(key), format, true);
    ++visited;
  }
  if (visited < total) combiner.addEmpty(format);
  return true;
}

LogicValue KeyBuiltins::existsSection(int section, int i, int j) const {
  const SectionOccurrences& occurrences = store_.section(section);
  if (occurrences.empty()) return LOGIC_FALSE;
  if (i == 0 && j == 0) return LOGIC_TRUE;
  if (i == 0) return occurrences.hasFirst(j) ? LOGIC_TRUE : LOGIC_FALSE;
  if (j == 0) return occurrences.containsOccurrence(i) ? LOGIC_TRUE : LOGIC_FALSE;
  return occurrences.contains(j, i) ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue KeyBuiltins::sectionAbsent(int section, int sectionNode, int i, int j) const {
  if (existsSection(section, i, j) != LOGIC_FALSE) return LOGIC_FALSE;
  FieldKey key;
  key.node = sectionNode;
  key.first = j;
  key.push(i);
  return c_.isUsable(key, true) ? LOGIC_TRUE_EMPTY : LOGIC_FALSE;
}

}  // namespace dravelrules_51_0
