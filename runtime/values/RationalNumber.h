#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dravelrules_51_0 {

class DivisionByZero : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An exact fraction of two signed 64-bit integers, kept reduced (a zero
// numerator keeps its denominator). Overflow, division by zero and a zero
// denominator give an invalid number instead of an error; an invalid number
// stays invalid and compares false with everything.
class RationalNumber {
 public:
  RationalNumber() = default;
  RationalNumber(int n) : zaehler_(n) {}
  RationalNumber(std::int64_t n) : zaehler_(n) {}
  RationalNumber(unsigned int n) : zaehler_(n) {}
  RationalNumber(int numerator, int denominator);
  // Digits build the number, the first "," or "." starts the decimals, a "-"
  // anywhere makes it negative, other characters are skipped. A text whose
  // numerator or denominator leaves the 64-bit range reads as invalid.
  explicit RationalNumber(std::string_view text);
  explicit RationalNumber(const char* text) : RationalNumber(std::string_view(text)) {}
  explicit RationalNumber(const std::string& text) : RationalNumber(std::string_view(text)) {}

  std::int64_t getZaehler() const { return zaehler_; }
  std::int64_t getNenner() const { return nenner_; }
  bool isGekuerzt() const { return gekuerzt_; }
  bool isInvalid() const { return wertUngueltig_; }
  // == RationalNumber(): valid and 0.
  bool isZero() const { return !wertUngueltig_ && (gekuerzt_ ? zaehler_ == 0 : equals(RationalNumber())); }
  void setInvalid() { wertUngueltig_ = true; }

  RationalNumber& operator+=(const RationalNumber& other);
  RationalNumber& operator-=(const RationalNumber& other);
  RationalNumber& operator*=(const RationalNumber& other);
  RationalNumber& operator/=(const RationalNumber& other);
  friend RationalNumber operator+(RationalNumber a, const RationalNumber& b) { return a += b; }
  friend RationalNumber operator-(RationalNumber a, const RationalNumber& b) { return a -= b; }
  friend RationalNumber operator*(RationalNumber a, const RationalNumber& b) { return a *= b; }
  friend RationalNumber operator/(RationalNumber a, const RationalNumber& b) { return a /= b; }

  RationalNumber operator-() const;
  RationalNumber abs() const;
  // Numerator and denominator exchanged; a zero numerator makes it invalid.
  RationalNumber reciprocal() const;

  // All relations are false when either operand is invalid (!= too).
  friend bool operator<(const RationalNumber& a, const RationalNumber& b) { return a.lessThan(b); }
  friend bool operator>(const RationalNumber& a, const RationalNumber& b) { return b.lessThan(a); }
  friend bool operator==(const RationalNumber& a, const RationalNumber& b) { return a.bothValid(b) && a.equals(b); }
  friend bool operator!=(const RationalNumber& a, const RationalNumber& b) { return a.bothValid(b) && !(a == b); }
  friend bool operator<=(const RationalNumber& a, const RationalNumber& b) { return a.bothValid(b) && !(a > b); }
  friend bool operator>=(const RationalNumber& a, const RationalNumber& b) { return a.bothValid(b) && !(a < b); }

  // Rounding to `places` decimals: kind 1 towards plus infinity, 2 towards
  // minus infinity, anything else half away from zero. Negative places throw.
  RationalNumber runde(int places, int kind) const;
  // Decimal text with "," and exactly `places` decimals, or "Ungueltiger Wert".
  std::string toString(int places, int kind) const;
  // "n" or "n/d", or "Ungueltiger Wert".
  std::string toFractionString() const;
  // Integer part truncated towards zero; DivisionByZero when invalid.
  std::int64_t toInt64() const;

  // Greatest common divisor of the magnitudes (binary algorithm); 0 when either is 0.
  static std::uint64_t gcd(std::int64_t a, std::int64_t b);

 private:
  friend struct RationalNumberAccess;

  bool bothValid(const RationalNumber& other) const { return !wertUngueltig_ && !other.wertUngueltig_; }
  bool lessThan(const RationalNumber& other) const;
  // Both valid: reduced fractions are equal when their parts are, zeros whatever their denominators.
  bool equals(const RationalNumber& other) const;
  void makeInvalid();

  std::int64_t zaehler_ = 0;
  std::int64_t nenner_ = 1;
  bool gekuerzt_ = true;
  bool wertUngueltig_ = false;
};

}  // namespace dravelrules_51_0
