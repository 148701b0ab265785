/*
 * Calculates with numbers that may rest on empty fields. Beside the number, an operation works out
 * whether the result could be larger or smaller if those fields were filled. Invalid operands are
 * tested first and end the calculation. multiply and divide share the product rules through
 * Factor, division counting as a product with the reciprocal. With two operands the result is
 * absent when either is, but has noValue only when both have.
 */
#include "runtime/values/KRVRationalNumber.h"

#include "runtime/values/INumberFormatInfo.h"

namespace dravelrules_51_0 {

namespace {

// The sign and empty flags of one factor, as the product rules read them.
struct Factor {
  bool emptyAbove, emptyBelow, positive, negative;
};

Factor factorOf(const KRVRationalNumber& v) { return {v.emptyAbove(), v.emptyBelow(), v.isPositive(), v.isNegative()}; }

// Asks whether a change in a factor could raise the product; productBelow asks the opposite. With
// a = 3 emptyAbove and b = -2, a could be 4 and the product -8 instead of -6, so productBelow
// holds and this does not.
bool productAbove(const Factor& a, const Factor& b) {
  return (a.emptyAbove && b.emptyAbove) || (a.emptyBelow && b.emptyBelow) || (b.positive && a.emptyAbove) ||
         (b.negative && a.emptyBelow) || (a.positive && b.emptyAbove) || (a.negative && b.emptyBelow);
}

bool productBelow(const Factor& a, const Factor& b) {
  return (a.emptyAbove && b.emptyBelow) || (a.emptyBelow && b.emptyAbove) || (b.positive && a.emptyBelow) ||
         (b.negative && a.emptyAbove) || (a.positive && b.emptyBelow) || (a.negative && b.emptyAbove);
}

}  // namespace

KRVRationalNumber::KRVRationalNumber(const KRVString& text, const INumberFormatInfo* format) {
  if (!text.isAbsent() && !text.isEmpty()) {
    number_ = RationalNumber(text.getText());
    noValue_ = !text.hasValue();
    return;
  }
  absent_ = text.isAbsent();
  emptyAbove_ = text.isEmpty();
  // A field that allows no minus cannot hold less than the zero it counts as, so emptyBelow stays
  // false; with no format known both directions stay open.
  const bool unsignedNumber = format != nullptr && format->isNumberFormat() && !format->isSignAllowed();
  emptyBelow_ = text.isEmpty() && !unsignedNumber;
  noValue_ = !text.hasValue();
}

const RationalNumber& KRVRationalNumber::zero() {
  static const RationalNumber value;
  return value;
}

const KRVRationalNumber& KRVRationalNumber::emptyNumber() {
  static const KRVRationalNumber value(RationalNumber(), false, true, true, true);
  return value;
}

const KRVRationalNumber& KRVRationalNumber::absentNumber() {
  static const KRVRationalNumber value(RationalNumber(), true, false, false, false);
  return value;
}

// Carries no flags, so what the operands said about absent or empty is lost once a result is
// invalid.
const KRVRationalNumber& KRVRationalNumber::invalidNumber() {
  static const KRVRationalNumber value(RationalNumber(0, 0), false, false, false, false);
  return value;
}

void KRVRationalNumber::set(const RationalNumber& number, bool absent, bool emptyAbove, bool emptyBelow, bool noValue) {
  number_ = number;
  absent_ = absent;
  emptyAbove_ = emptyAbove;
  emptyBelow_ = emptyBelow;
  noValue_ = noValue;
}

KRVRationalNumber KRVRationalNumber::add(const KRVRationalNumber& o) const {
  if (isInvalid() || o.isInvalid()) return invalidNumber();
  return {number_ + o.number_, absent_ || o.absent_, emptyAbove_ || o.emptyAbove_, emptyBelow_ || o.emptyBelow_,
          noValue_ && o.noValue_};
}

// The flags of o change sides, since a larger subtrahend makes the difference smaller: in 5 - 0
// with o emptyAbove, o could be 2 and the result 3, so the result is emptyBelow.
KRVRationalNumber KRVRationalNumber::subtract(const KRVRationalNumber& o) const {
  if (isInvalid() || o.isInvalid()) return invalidNumber();
  return {number_ - o.number_, absent_ || o.absent_, emptyAbove_ || o.emptyBelow_, emptyBelow_ || o.emptyAbove_,
          noValue_ && o.noValue_};
}

KRVRationalNumber KRVRationalNumber::multiply(const KRVRationalNumber& o) const {
  if (isInvalid() || o.isInvalid()) return invalidNumber();
  const Factor a = factorOf(*this);
  const Factor b = factorOf(o);
  return {number_ * o.number_, absent_ || o.absent_, productAbove(a, b), productBelow(a, b), noValue_ && o.noValue_};
}

KRVRationalNumber KRVRationalNumber::divide(const KRVRationalNumber& o) const {
  // An empty field counted as zero is a zero divisor too and gives the invalid number.
  if (isInvalid() || o.isInvalid() || o.number_ == 0) return invalidNumber();
  const Factor a = factorOf(*this);
  // the reciprocal of o: its flags from the reciprocal rule, its sign that of o
  const Factor b{o.emptyBelow_ || (o.isNegative() && o.emptyAbove_), o.emptyAbove_ || (o.isPositive() && o.emptyBelow_),
                 o.isPositive(), o.isNegative()};
  return {number_ / o.number_, absent_ || o.absent_, productAbove(a, b), productBelow(a, b), noValue_ && o.noValue_};
}

// For -5 with emptyAbove the true number could be -4 or 7, so the size 5 could shrink or grow and
// both flags are set. Zero has no smaller size and can get emptyAbove only.
KRVRationalNumber KRVRationalNumber::abs() const {
  if (isInvalid()) return invalidNumber();
  return {number_.abs(), absent_, emptyAbove_ || emptyBelow_,
          (isPositive() && emptyBelow_) || (isNegative() && emptyAbove_), noValue_};
}

// Uses the flag rule divide applies to its divisor, so the two must stay in step. For 4 with
// emptyBelow, 2 would raise 1/4 to 1/2 and a number below zero would make it negative, hence both
// flags.
KRVRationalNumber KRVRationalNumber::reciprocal() const {
  if (isInvalid()) return invalidNumber();
  return {number_.reciprocal(), absent_, emptyBelow_ || (isNegative() && emptyAbove_),
          emptyAbove_ || (isPositive() && emptyBelow_), noValue_};
}

// Either operand could grow and raise the maximum, but only the chosen one's emptyBelow counts: 5
// against 3 with emptyBelow gives 5 without it. On equal numbers o is chosen.
KRVRationalNumber KRVRationalNumber::max(const KRVRationalNumber& o) const {
  if (isInvalid() || o.isInvalid()) return invalidNumber();
  const KRVRationalNumber& chosen = (number_ > o.number_) ? *this : o;
  return {chosen.number_, absent_ || o.absent_, emptyAbove_ || o.emptyAbove_, chosen.emptyBelow_, noValue_ && o.noValue_};
}

// Mirrors max: either operand could lower the minimum, and emptyAbove comes from the chosen one.
KRVRationalNumber KRVRationalNumber::min(const KRVRationalNumber& o) const {
  if (isInvalid() || o.isInvalid()) return invalidNumber();
  const KRVRationalNumber& chosen = (number_ < o.number_) ? *this : o;
  return {chosen.number_, absent_ || o.absent_, chosen.emptyAbove_, emptyBelow_ || o.emptyBelow_, noValue_ && o.noValue_};
}

// noValue is cleared, so a rounded empty number counts as having a value while its empty flags
// remain.
KRVRationalNumber KRVRationalNumber::rounded(int places, int kind) const {
  if (isInvalid()) return invalidNumber();
  return {number_.runde(places, kind), absent_, emptyAbove_, emptyBelow_, false};
}

}  // namespace dravelrules_51_0
