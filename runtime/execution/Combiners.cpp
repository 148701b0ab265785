/*
 * Turns what the combiners gathered into flagged results and holds the taking step of the date and
 * text combiners that keep a first value.
 */
#include "runtime/execution/Combiners.h"

#include "runtime/checks/formats/IFormatDefinition.h"

namespace dravelrules_51_0 {

KRVRationalNumber NumberCombiner::getResult(bool marked) const {
  if (marked) return KRVRationalNumber(running.getRationalNumber(), false, true, true, false);
  if (!hadEmpty) return running;
  // Flags are rebuilt from the empties seen, not taken from running. A sum of 3 plus an empty
  // amount that allows no sign gives 3 with only the upper flag; with nothing added, both are set.
  return KRVRationalNumber(running.getRationalNumber(), false, nothingAddedYet || emptyMayRaise(),
                           emptyLowerSeen || nothingAddedYet, false);
}

bool NumberCombiner::SummeCombiner::emptyMayLower(const IFormatDefinition* format) const {
  return format == nullptr || !format->isNumberFormat() || format->isSignAllowed();
}

KRVDate DateCombiner::getResult(bool marked) const { return marked || hadEmpty ? running.asEmpty() : running; }

void FirstValueCombinerDate::add(const KRVDate& value, const IFormatDefinition*, bool) {
  // Once a time is held, later values change nothing, flags included. An absent value met before
  // that still makes the result absent.
  if (!firstTime_.is_not_a_date_time()) return;
  sawEmpty_ = sawEmpty_ || value.isEmpty();
  sawAbsent_ = sawAbsent_ || value.isAbsent();
  if (value.hasValue()) firstTime_ = value.getTime();
}

KRVDate FirstValueCombinerDate::getResult(bool marked) const {
  if (sawAbsent_) return KRVDate::absentDate();
  const bool empty = sawEmpty_ || marked || (firstTime_.is_not_a_date_time() && emptyAdded_);
  return KRVDate(firstTime_, empty, false);
}

void FirstValueCombinerString::add(const KRVString& value, const IFormatDefinition*, bool) {
  if (stillLooking_ && !value.getText().empty()) {
    first_ = value;
    stillLooking_ = false;
  }
}

}  // namespace dravelrules_51_0
