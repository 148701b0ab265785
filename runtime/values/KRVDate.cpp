/*
 * Supplies three shared dates without time and the rules for combining and ordering dates. later
 * and earlier pass their comparison to choose, which settles the flags the same way for both.
 */
#include "runtime/values/KRVDate.h"

#include <tuple>

namespace dravelrules_51_0 {

const KRVDate& KRVDate::absentDate() {
  static const KRVDate value(Time(boost::date_time::not_a_date_time), false, true);
  return value;
}

const KRVDate& KRVDate::emptyDate() {
  static const KRVDate value(Time(boost::date_time::not_a_date_time), true, false);
  return value;
}

const KRVDate& KRVDate::unsetDate() {
  static const KRVDate value(Time(boost::date_time::not_a_date_time), false, false);
  return value;
}

// pickOther says whether the other time wins; both callers compare strictly, so a tie keeps this
// date's time. An absent operand drops the time altogether, whereas an empty one only sets the
// flag: an empty date without time and 1 May give 1 May, marked empty.
template <class Pick>
KRVDate KRVDate::choose(const KRVDate& other, Pick pickOther) const {
  if (absent_ || other.absent_) return absentDate();
  const bool empty = empty_ || other.empty_;
  const bool mine = hasValue();
  const bool theirs = other.hasValue();
  Time time(boost::date_time::not_a_date_time);
  if (mine && theirs) {
    time = pickOther(time_, other.time_) ? other.time_ : time_;
  } else if (mine) {
    time = time_;
  } else if (theirs) {
    time = other.time_;
  }
  return KRVDate(time, empty, false);
}

KRVDate KRVDate::later(const KRVDate& other) const {
  return choose(other, [](const Time& mine, const Time& theirs) { return theirs > mine; });
}

KRVDate KRVDate::earlier(const KRVDate& other) const {
  return choose(other, [](const Time& mine, const Time& theirs) { return theirs < mine; });
}

bool operator<(const KRVDate& a, const KRVDate& b) {
  // The date library treats not-a-date-time as unordered against every time;
  // ranking it first keeps this a strict weak order for sorted containers.
  const bool aTimed = a.hasValue();
  const bool bTimed = b.hasValue();
  // With a time on one side only, a is smaller just when b has the time.
  if (aTimed != bTimed) return bTimed;
  if (aTimed && a.time_ != b.time_) return a.time_ < b.time_;
  return std::tie(a.empty_, a.absent_) < std::tie(b.empty_, b.absent_);
}

}  // namespace dravelrules_51_0
