#pragma once

#include <cstdint>
#include <string>

#include "runtime/values/KRVString.h"
#include "runtime/values/KRVValue.h"
#include "runtime/values/RationalNumber.h"

namespace dravelrules_51_0 {

class INumberFormatInfo;

// A number value with the flags that say how far it rests on empty fields:
// emptyAbove (an empty field counted as zero could hold more), emptyBelow
// (could hold less), absent and noValue. Operations return new values and
// never raise; an invalid operand gives the invalid number.
class KRVRationalNumber : public KRVValue {
 public:
  explicit KRVRationalNumber(const char* decimalText) : number_(decimalText) {}
  explicit KRVRationalNumber(const std::string& decimalText) : number_(decimalText) {}
  // A field text read with the field's format (null: no format known).
  KRVRationalNumber(const KRVString& text, const INumberFormatInfo* format);
  KRVRationalNumber(const RationalNumber& number, bool absent, bool emptyAbove, bool emptyBelow, bool noValue)
      : number_(number), absent_(absent), emptyAbove_(emptyAbove), emptyBelow_(emptyBelow), noValue_(noValue) {}
  KRVRationalNumber(int number, bool absent, bool emptyAbove, bool emptyBelow, bool noValue)
      : KRVRationalNumber(RationalNumber(number), absent, emptyAbove, emptyBelow, noValue) {}

  static const RationalNumber& zero();
  static const KRVRationalNumber& emptyNumber();
  static const KRVRationalNumber& absentNumber();
  static const KRVRationalNumber& invalidNumber();

  bool isAbsent() const override { return absent_; }
  bool isEmpty() const override { return emptyAbove_ || emptyBelow_; }
  bool hasValue() const override { return !noValue_; }

  const RationalNumber& getRationalNumber() const { return number_; }
  void set(const RationalNumber& number, bool absent, bool emptyAbove, bool emptyBelow, bool noValue);
  bool emptyAbove() const { return emptyAbove_; }
  bool emptyBelow() const { return emptyBelow_; }
  bool isInvalid() const { return number_.isInvalid(); }
  // The sign is the numerator's (denominators are positive); false when invalid.
  bool isNegative() const { return !number_.isInvalid() && number_.getZaehler() < 0; }
  bool isPositive() const { return !number_.isInvalid() && number_.getZaehler() > 0; }

  KRVRationalNumber add(const KRVRationalNumber& other) const;
  KRVRationalNumber subtract(const KRVRationalNumber& other) const;
  KRVRationalNumber multiply(const KRVRationalNumber& other) const;
  KRVRationalNumber divide(const KRVRationalNumber& other) const;
  KRVRationalNumber abs() const;
  KRVRationalNumber reciprocal() const;
  KRVRationalNumber max(const KRVRationalNumber& other) const;
  KRVRationalNumber min(const KRVRationalNumber& other) const;
  // Half away from zero, towards plus infinity, towards minus infinity.
  KRVRationalNumber round(int places) const { return rounded(places, 0); }
  KRVRationalNumber roundUp(int places) const { return rounded(places, 1); }
  KRVRationalNumber roundDown(int places) const { return rounded(places, 2); }
  std::int64_t toInt64() const { return number_.toInt64(); }

  friend bool operator==(const KRVRationalNumber& a, const KRVRationalNumber& b) { return a.number_ == b.number_; }
  friend bool operator!=(const KRVRationalNumber& a, const KRVRationalNumber& b) { return a.number_ != b.number_; }
  friend bool operator<(const KRVRationalNumber& a, const KRVRationalNumber& b) { return a.number_ < b.number_; }
  friend bool operator<=(const KRVRationalNumber& a, const KRVRationalNumber& b) { return a.number_ <= b.number_; }
  friend bool operator>(const KRVRationalNumber& a, const KRVRationalNumber& b) { return a.number_ > b.number_; }
  friend bool operator>=(const KRVRationalNumber& a, const KRVRationalNumber& b) { return a.number_ >= b.number_; }

 private:
  KRVRationalNumber rounded(int places, int kind) const;

  RationalNumber number_;
  bool absent_ = false;
  bool emptyAbove_ = false;
  bool emptyBelow_ = false;
  bool noValue_ = false;
};

}  // namespace dravelrules_51_0
