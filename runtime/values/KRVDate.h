#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/values/KRVValue.h"

namespace dravelrules_51_0 {

class KRVDate : public KRVValue {
 public:
  using Time = boost::posix_time::ptime;

  KRVDate(Time time, bool empty, bool absent) : time_(time), empty_(empty), absent_(absent) {}

  static const KRVDate& absentDate();
  static const KRVDate& emptyDate();
  static const KRVDate& unsetDate();

  bool isAbsent() const override { return absent_; }
  bool isEmpty() const override { return empty_; }
  bool hasValue() const override { return !time_.is_not_a_date_time(); }
  const Time& getTime() const { return time_; }

  // The later / earlier of two dates; absent when either is absent, empty when
  // either is empty; on equal times the first operand's.
  KRVDate later(const KRVDate& other) const;
  KRVDate earlier(const KRVDate& other) const;
  KRVDate asEmpty() const { return KRVDate(time_, true, absent_); }

  friend bool operator==(const KRVDate& a, const KRVDate& b) {
    return a.time_ == b.time_ && a.empty_ == b.empty_ && a.absent_ == b.absent_;
  }
  // By time (a date without time first), then empty, then absent.
  friend bool operator<(const KRVDate& a, const KRVDate& b);

 private:
  template <class Pick>
  KRVDate choose(const KRVDate& other, Pick pickOther) const;

  Time time_;
  bool empty_;
  bool absent_;
};

}  // namespace dravelrules_51_0
