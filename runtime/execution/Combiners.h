/*
 * Folds the instances of a field reference into one aggregate: sum, maximum, minimum, first value
 * or number of distinct values. A caller feeds each instance through add, addLooking or addEmpty
 * and then asks getResult, which combines the running value with what was remembered about
 * empties. Number and date folding leave the single step to a combine override, while the base
 * classes own the shared state. Number results say separately whether empties could raise or lower
 * them; dates carry one empty flag.
 */
#pragma once

#include <set>

#include "runtime/values/KRVDate.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"

namespace dravelrules_51_0 {

class IFormatDefinition;

// Folds values of type V into a result of type R. An aggregate that rests on
// instances without values is flagged empty in the direction they could move it.
template <class V, class R>
class Combiner {
 public:
  using ValueType = V;
  using ResultType = R;

  virtual ~Combiner() = default;
  // The result when an instance is not usable.
  virtual R absentResult() const = 0;
  // marked: a reference with an instance filter took part.
  virtual R getResult(bool marked) const = 0;
  virtual void add(const V& value, const IFormatDefinition* format, bool checkEmpty) = 0;
  // add with the format asked of format() only where it is read.
  template <class Format>
  void addLooking(const V& value, const Format& format, bool checkEmpty) {
    // Asks format() on every call. A template cannot be virtual, so the hiding versions in
    // NumberCombiner and DateCombiner take effect only when called through those types or types
    // derived from them.
    add(value, format(), checkEmpty);
  }
  // An instance without value, or a position not visited, took part.
  virtual void addEmpty(const IFormatDefinition* format) = 0;
};

class NumberCombiner : public Combiner<KRVRationalNumber, KRVRationalNumber> {
 public:
  // Only declared here, because each derives from NumberCombiner and needs it complete before its
  // own definition.
  class SummeCombiner;
  class MaxWertCombiner;
  class MinWertCombiner;
  class FirstValueCombinerNumber;

  KRVRationalNumber absentResult() const override { return KRVRationalNumber::absentNumber(); }
  KRVRationalNumber getResult(bool marked) const override;
  // A zero carrying an empty or absent flag (an instance without value) counts
  // as empty. Inline: an aggregate of one combiner type calls no virtual here.
  void add(const KRVRationalNumber& value, const IFormatDefinition* format, bool checkEmpty) override {
    addLooking(value, [format] { return format; }, checkEmpty);
  }
  template <class Format>
  void addLooking(const KRVRationalNumber& value, const Format& format, bool checkEmpty) {
    // With checkEmpty, a flagged 0 goes to addEmpty, but a flagged 5 is combined like any other
    // value. Without checkEmpty the flagged 0 is combined too.
    if (checkEmpty && (value.isAbsent() || value.emptyAbove() || value.emptyBelow()) &&
        value.getRationalNumber().isZero()) {
      addEmpty(format());
      return;
    }
    // combine must run before nothingAddedYet is cleared, since the maximum, minimum and
    // first-value steps read it to replace the initial 0. For -5 and -3 the maximum takes -5 first
    // and then -3; compared with the initial 0 it would stay 0.
    running = combine(value);
    nothingAddedYet = false;
  }
  void addEmpty(const IFormatDefinition* format) override {
    // Set before emptyMayLower is asked, because the first-value combiner reads hadEmpty in its
    // answer.
    hadEmpty = true;
    // Latches: one empty instance that may lower the result is enough, and later formats are not
    // examined.
    if (!emptyLowerSeen) emptyLowerSeen = emptyMayLower(format);
  }

 protected:
  virtual KRVRationalNumber combine(const KRVRationalNumber& value) const = 0;
  virtual bool emptyMayRaise() const = 0;
  virtual bool emptyMayLower(const IFormatDefinition* format) const = 0;

  bool hadEmpty = false;
  bool emptyLowerSeen = false;
  bool nothingAddedYet = true;
  // Neutral start for the sum, and the unflagged answer when neither a value nor an empty instance
  // took part.
  KRVRationalNumber running{0, false, false, false, false};
};

class NumberCombiner::SummeCombiner final : public NumberCombiner {
 protected:
  KRVRationalNumber combine(const KRVRationalNumber& value) const override { return running.add(value); }
  bool emptyMayRaise() const override { return true; }
  // A missing amount lowers the sum only where the amount may be negative.
  bool emptyMayLower(const IFormatDefinition* format) const override;
};

// A missing instance could only push a maximum up, so 7 and an empty one give 7 with the upper
// flag alone. If only empties came, getResult sets both flags.
class NumberCombiner::MaxWertCombiner : public NumberCombiner {
 protected:
  KRVRationalNumber combine(const KRVRationalNumber& value) const override {
    return nothingAddedYet ? value : running.max(value);
  }
  bool emptyMayRaise() const override { return true; }
  bool emptyMayLower(const IFormatDefinition*) const override { return false; }
};

// Mirror of the maximum: 7 and an empty instance give 7 with the lower flag alone.
class NumberCombiner::MinWertCombiner : public NumberCombiner {
 protected:
  KRVRationalNumber combine(const KRVRationalNumber& value) const override {
    return nothingAddedYet ? value : running.min(value);
  }
  bool emptyMayRaise() const override { return false; }
  bool emptyMayLower(const IFormatDefinition*) const override { return true; }
};

// Keeps the first value combined and ignores the rest. An empty instance after that value sets
// neither flag, because nothingAddedYet is already false when emptyMayLower and emptyMayRaise are
// asked.
class NumberCombiner::FirstValueCombinerNumber : public NumberCombiner {
 protected:
  KRVRationalNumber combine(const KRVRationalNumber& value) const override {
    return nothingAddedYet ? value : running;
  }
  bool emptyMayRaise() const override { return nothingAddedYet && hadEmpty; }
  bool emptyMayLower(const IFormatDefinition*) const override { return nothingAddedYet && hadEmpty; }
};

class DateCombiner : public Combiner<KRVDate, KRVDate> {
 public:
  class MaxValueCombiner;
  class MinValueCombiner;

  KRVDate absentResult() const override { return KRVDate::absentDate(); }
  KRVDate getResult(bool marked) const override;
  void add(const KRVDate& value, const IFormatDefinition*, bool) override { running = combine(value); }
  // Never calls format(), so folding dates costs no format lookup.
  template <class Format>
  void addLooking(const KRVDate& value, const Format&, bool) {
    running = combine(value);
  }
  void addEmpty(const IFormatDefinition*) override { hadEmpty = true; }

 protected:
  virtual KRVDate combine(const KRVDate& value) const = 0;

  // The first value is also folded against this unset date, so later and earlier have to accept it
  // as their left side.
  KRVDate running = KRVDate::unsetDate();
  bool hadEmpty = false;
};

class DateCombiner::MaxValueCombiner : public DateCombiner {
 protected:
  KRVDate combine(const KRVDate& value) const override { return running.later(value); }
};

class DateCombiner::MinValueCombiner : public DateCombiner {
 protected:
  KRVDate combine(const KRVDate& value) const override { return running.earlier(value); }
};

// Keeps the first time found. An empty instance reported through addEmpty flags the result only if
// no time was found at all, whereas the flags of added values count up to and including the one
// that supplied the time.
class FirstValueCombinerDate : public Combiner<KRVDate, KRVDate> {
 public:
  KRVDate absentResult() const override { return KRVDate::absentDate(); }
  KRVDate getResult(bool marked) const override;
  void add(const KRVDate& value, const IFormatDefinition* format, bool checkEmpty) override;
  void addEmpty(const IFormatDefinition*) override { emptyAdded_ = true; }

 private:
  // Doubles as the search state: while it is not_a_date_time, add still looks for a value.
  KRVDate::Time firstTime_{boost::date_time::not_a_date_time};
  bool sawEmpty_ = false;
  bool sawAbsent_ = false;
  bool emptyAdded_ = false;
};

// Keeps the first value with a non-empty text, together with its flags. Empty instances and the
// marked argument have no influence, so without such a text the result is the empty string value.
class FirstValueCombinerString : public Combiner<KRVString, KRVString> {
 public:
  KRVString absentResult() const override { return KRVString::absentString(); }
  KRVString getResult(bool) const override { return first_; }
  void add(const KRVString& value, const IFormatDefinition* format, bool checkEmpty) override;
  void addEmpty(const IFormatDefinition*) override {}

 private:
  KRVString first_ = KRVString::emptyString();
  bool stillLooking_ = true;
};

// Counts the distinct values that have a value.
template <class T>
class NumberOfDifferentValuesCombiner : public Combiner<T, KRVRationalNumber> {
 public:
  KRVRationalNumber absentResult() const override { return KRVRationalNumber::absentNumber(); }
  // For A, A, B and one instance without value the count is 2 with only the upper flag, since the
  // missing value could add a distinct one but not remove any. A counted value that is itself
  // flagged empty sets both flags.
  KRVRationalNumber getResult(bool marked) const override {
    bool anyAbsent = false;
    bool anyEmpty = false;
    for (const T& value : values_) {
      anyAbsent = anyAbsent || value.isAbsent();
      anyEmpty = anyEmpty || value.isEmpty();
    }
    return KRVRationalNumber(static_cast<int>(values_.size()), anyAbsent, marked || hadEmpty_ || anyEmpty,
                             marked || anyEmpty, false);
  }
  void add(const T& value, const IFormatDefinition*, bool) override {
    if (value.hasValue()) {
      values_.insert(value);
    } else {
      hadEmpty_ = true;
    }
  }
  void addEmpty(const IFormatDefinition*) override { hadEmpty_ = true; }

 private:
  // Duplicates are recognised by the ordering of T, so T needs a strict weak order.
  std::set<T> values_;
  bool hadEmpty_ = false;
};

}  // namespace dravelrules_51_0
