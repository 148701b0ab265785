/*
 * Walks the combinations of an iteration spec like an odometer, level 0 outermost and the
 * innermost level fastest. The constructor already searches for the first accepted combination;
 * next() hands out the one found and then searches for its successor, so hasNextFlag_ is settled
 * before next() is called. advance() passes a level to the index walk or the name walk, and these
 * recurse into advance() for the level inside, sharing current_ and currentName_.
 */
#include <algorithm>
#include <stdexcept>

#include "runtime/data/DataStore.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/data/IndexContext.h"
#include "runtime/data/IterationSpec.h"

namespace dravelrules_51_0 {

IterationSpecIterator::IterationSpecIterator(const IterationSpec& spec) : spec_(&spec), current_(spec.getLower()) {
  hasNextFlag_ = advance(0, true);
}

IterationState IterationSpecIterator::next() {
  if (!hasNextFlag_) throw std::runtime_error("NoSuchElement");
  IterationState state(current_, currentName_);
  // A domain without levels has exactly one combination.
  hasNextFlag_ = spec_->levelCount() != 0 && advance(0, false);
  return state;
}

// fresh starts the level from its beginning; otherwise the levels inside are tried first and this
// one moves on when they are exhausted. With two levels of 1..2 and no filter or context, (1,2)
// exhausts level 1, counts level 0 to 2 and restarts level 1, giving (2,1).
bool IterationSpecIterator::advance(std::size_t level, bool fresh) {
  const std::size_t levels = spec_->levelCount();
  if (level == levels) {
    const InstanceFilter* filter = spec_->getInstanceFilter();
    return filter == nullptr || filter->accepts(IterationState(current_, currentName_, spec_->getParentState()));
  }
  if (!fresh && level + 1 < levels && advance(level + 1, false)) return true;
  if (static_cast<int>(level) == spec_->getMarkerLevel()) return advanceNames(level, fresh);
  return advanceIndex(level, fresh);
}

bool IterationSpecIterator::advanceIndex(std::size_t level, bool fresh) {
  const long long upper = spec_->getUpper()[level];
  // long long lets the candidate step past an upper bound of INT_MAX without overflow.
  for (long long candidate = fresh ? spec_->getLower()[level] : current_[level] + 1LL; candidate <= upper;
       ++candidate) {
    current_[level] = static_cast<int>(candidate);
    // Values tried during a fresh start are not looked up in the index context.
    if (!fresh && !existsInIndexContext(level)) continue;
    if (advance(level + 1, true)) return true;
  }
  return false;
}

bool IterationSpecIterator::advanceNames(std::size_t level, bool fresh) {
  // The semantic keys depend on the indices in current_, so they are fetched again whenever an
  // outer level has moved.
  if (fresh) {
    if (!spec_->getText().empty()) {
      names_.assign(1, spec_->getText());
    } else if (spec_->getNameStore() != nullptr) {
      names_ = spec_->getNameStore()->getSemanticKeys(spec_->getNameKeys(), current_);
    } else {
      names_.clear();
    }
    currentName_.clear();
  }
  std::size_t position = 0;
  if (!currentName_.empty()) {
    const auto it = std::find(names_.begin(), names_.end(), currentName_);
    if (it == names_.end()) throw std::runtime_error("Current value not in iteration interval?!?");
    position = static_cast<std::size_t>(it - names_.begin()) + 1;
  }
  for (; position < names_.size(); ++position) {
    currentName_ = names_[position];
    if (advance(level + 1, true)) return true;
  }
  return false;
}

bool IterationSpecIterator::existsInIndexContext(std::size_t level) {
  IndexContext* context = spec_->getIndexContext();
  if (context == nullptr) return true;
  prefix_.assign(current_.begin(), current_.begin() + static_cast<long>(level) + 1);
  const int marker = spec_->getMarkerLevel();
  if (marker < 0) return context->exists(prefix_, spec_->getFixedLevel());
  // The marker level's value is a name, so its slot in the copied prefix takes kSemantic.
  if (static_cast<std::size_t>(marker) <= level) prefix_[static_cast<std::size_t>(marker)] = IndexConstants::kSemantic;
  return context->exists(prefix_, marker - 1);
}

}  // namespace dravelrules_51_0
