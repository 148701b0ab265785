/*
 * Calculates exactly with fractions whose numerator and denominator are 64-bit, using 128-bit
 * intermediates and big integers where more decimal places are asked for. The operators prepare
 * wide values and hand them to RationalNumberAccess, which checks the range, moves the sign into
 * the numerator and reduces. A result that does not fit, or a zero divisor, does not throw but
 * yields an invalid number, and the arithmetic operators pass that state on. It surfaces as a
 * fixed text in the string functions and as DivisionByZero in toInt64.
 */
#include "runtime/values/RationalNumber.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <limits>
#include <locale>
#include <sstream>
#include <type_traits>

namespace dravelrules_51_0 {

using Wide = __int128;
using UWide = unsigned __int128;
using BigInt = boost::multiprecision::cpp_int;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr int kWidePowerLimit = 18;  // 10^18 times a 64-bit value stays inside 128 bits

// Subtracting as unsigned keeps the smallest value correct: its magnitude 2^63 has no signed
// 64-bit form, so plain negation would overflow.
std::uint64_t magnitude(std::int64_t v) {
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

UWide magnitude(Wide v) { return v < 0 ? UWide{0} - static_cast<UWide>(v) : static_cast<UWide>(v); }

// Returns 0 when either argument is 0, not the other argument as the usual definition has it;
// callers divide only when the result exceeds 1. For 12 and 18 the shared shift is 1, the odd
// parts shrink to 3, and 3 << 1 gives 6.
std::uint64_t binaryGcd(std::uint64_t a, std::uint64_t b) {
  if (a == 0 || b == 0) return 0;
  const int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  while (b != 0) {
    b >>= __builtin_ctzll(b);
    if (a > b) std::swap(a, b);
    // Both values are odd here, so the difference is even and the next round strips at least one
    // bit. The loop test keeps 0 away from the trailing-zero count, which is undefined for it.
    b -= a;
  }
  return a << shift;
}

// The value must not be 0; binaryGcd returns before it could pass one.
int ctzWide(UWide v) {
  const auto low = static_cast<std::uint64_t>(v);
  return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(v >> 64));
}

UWide binaryGcd(UWide a, UWide b) {
  if (a == 0 || b == 0) return 0;
  // Values that fit in 64 bits take the cheaper version.
  if ((a >> 64) == 0 && (b >> 64) == 0) {
    return binaryGcd(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
  }
  const int shift = ctzWide(a | b);
  a >>= ctzWide(a);
  while (b != 0) {
    b >>= ctzWide(b);
    if (a > b) std::swap(a, b);
    b -= a;
  }
  return a << shift;
}

// Callers keep n between 0 and kWidePowerLimit; 10^39 would no longer fit in 128 bits.
Wide widePowerOfTen(int n) {
  Wide r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

// q = |number| * 10^places rounded by kind; shared by runde and toString.
template <class Int>
struct Scaled {
  Int q;
  Int scale;
  // Kept beside q because q holds the magnitude; false when q is 0.
  bool negative;
};

// Works on the magnitude and needs a positive denominator. For -5/4 at one place, 50 / 4 leaves q
// = 12 and r = 2: kind 1 rounds up towards positive infinity and gives -1.2, kind 2 rounds down
// and gives -1.3, and any other kind rounds a half away from zero, also giving -1.3.
template <class Int>
Scaled<Int> scaleAndRound(std::int64_t zaehler, std::int64_t nenner, const Int& scale, int kind) {
  const bool negative = zaehler < 0;
  const Int num = Int(magnitude(zaehler)) * scale;
  const Int den = Int(nenner);
  Int q;
  Int r;
  if constexpr (std::is_same_v<Int, Wide>) {
    if ((num >> 64) == 0) {  // 64-bit division where the scaled value allows it
      const auto n64 = static_cast<std::uint64_t>(num);
      const auto d64 = static_cast<std::uint64_t>(den);
      q = n64 / d64;
      r = n64 % d64;
    } else {
      q = num / den;
      r = num % den;
    }
  } else {
    q = num / den;
    r = num % den;
  }
  bool up;
  if (kind == 1) {
    up = r != 0 && !negative;
  } else if (kind == 2) {
    up = r != 0 && negative;
  } else {
    up = r * 2 >= den;  // the first dropped digit is 5 or more
  }
  if (up) q += 1;
  // Dropping the sign of a zero avoids a text such as "-0,00" when -1/1000 is rounded to two
  // places.
  return {q, scale, negative && q != 0};
}

// Decimal digits of a non-negative value.
std::string digits(Wide v) {
  if ((v >> 64) == 0) return std::to_string(static_cast<std::uint64_t>(v));
  // The largest 128-bit value has 39 digits, so 40 characters suffice. The digits are written
  // backwards from the end.
  char buffer[40];
  char* end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  return std::string(p, end);
}

std::string digits(const BigInt& v) { return v.str(); }

template <class Int>
std::string formatScaled(const Scaled<Int>& s, int places) {
  std::string text = digits(s.q);
  if (places > 0) {
    // Pads until one digit stands before the comma: q = 5 with two places becomes "005" and then
    // "0,05".
    if (text.size() <= static_cast<std::size_t>(places)) {
      text.insert(0, static_cast<std::size_t>(places) + 1 - text.size(), '0');
    }
    text.insert(text.size() - static_cast<std::size_t>(places), 1, ',');
  }
  if (s.negative) text.insert(0, 1, '-');
  return text;
}

}  // namespace

// Builds results from exact 128-bit intermediates.
struct RationalNumberAccess {
  static RationalNumber invalid() {
    RationalNumber r;
    r.makeInvalid();
    return r;
  }

  // Result of an arithmetic operation: the unreduced numerator and
  // denominator must fit into 64 bits (a negative denominator before and
  // after its sign moves into the numerator); then reduced.
  static RationalNumber guarded(Wide num, Wide den) {
    const auto fits = [](Wide v) { return v >= kMin && v <= kMax; };
    if (den == 0 || !fits(num) || !fits(den)) return invalid();
    if (den < 0) {
      num = -num;
      den = -den;
      // The second check is needed because the negated 64-bit minimum is 2^63, one more than the
      // maximum.
      if (!fits(num) || !fits(den)) return invalid();
    }
    return fromNarrow(static_cast<std::int64_t>(num), static_cast<std::int64_t>(den));
  }

  // Moves the sign into the numerator, reduces (a zero numerator keeps its
  // denominator) and keeps the result only when both parts fit.
  static RationalNumber fromWide(Wide num, Wide den) {
    if (den == 0) return invalid();
    if (den < 0) {
      num = -num;
      den = -den;
    }
    const auto fits = [&] { return num >= kMin && num <= kMax && den <= kMax; };
    // Unlike guarded, this gives an oversized pair a chance to fit after reduction: 10^19 over 10
    // becomes 10^18 over 1, where guarded would return an invalid number.
    if (!fits()) {
      const UWide g = binaryGcd(magnitude(num), static_cast<UWide>(den));
      if (g > 1) {
        num /= static_cast<Wide>(g);
        den /= static_cast<Wide>(g);
      }
      if (!fits()) return invalid();
    }
    return fromNarrow(static_cast<std::int64_t>(num), static_cast<std::int64_t>(den));
  }

  // Both parts fit in 64 bits, the denominator is positive: reduces without 128-bit division.
  static RationalNumber fromNarrow(std::int64_t num, std::int64_t den) {
    if (den != 1 && num != 0) {
      // The divisor cannot exceed den, so it fits the signed type again.
      const auto g = static_cast<std::int64_t>(binaryGcd(magnitude(num), static_cast<std::uint64_t>(den)));
      if (g > 1) {
        num /= g;
        den /= g;
      }
    }
    RationalNumber r;
    r.zaehler_ = num;
    r.nenner_ = den;
    r.gekuerzt_ = true;
    return r;
  }

  static RationalNumber fromBig(const BigInt& num, const BigInt& den) {
    BigInt n = num;
    BigInt d = den;
    // Reduction comes before the range check because the scale exceeds 64 bits from 19 places on:
    // 1/2 at 20 places arrives as 5*10^19 over 10^20 and fits only once reduced.
    if (n != 0) {
      const BigInt g = boost::multiprecision::gcd(n, d);
      if (g > 1) {
        n /= g;
        d /= g;
      }
    }
    const BigInt wideMax = BigInt(kMax);
    if (n < BigInt(kMin) || n > wideMax || d > wideMax) return invalid();
    return fromWide(static_cast<Wide>(static_cast<std::int64_t>(n)), static_cast<Wide>(static_cast<std::int64_t>(d)));
  }
};

// 0 over 0 together with the flag is the invalid state. It counts as reduced, so nothing tries to
// reduce it.
void RationalNumber::makeInvalid() {
  zaehler_ = 0;
  nenner_ = 0;
  gekuerzt_ = true;
  wertUngueltig_ = true;
}

// Goes through fromWide, so 3 over -6 is stored as -1 over 2, and the int range needs no overflow
// check.
RationalNumber::RationalNumber(int numerator, int denominator) {
  *this = RationalNumberAccess::fromWide(numerator, denominator);
  if (denominator == 0) {
    // keep the given numerator for the diagnostic text of toInt64
    zaehler_ = numerator;
  }
}

// Reads digits, takes either a comma or a point as the decimal separator, lets a minus at any
// position negate the number and ignores other characters. A text without digits gives 0 over 1.
// For "12,50" the scan yields 1250 over 100, which is reduced to 25 over 2.
RationalNumber::RationalNumber(std::string_view text) : gekuerzt_(false) {
  std::int64_t num = 0;
  std::int64_t den = 1;
  int decimals = 0;
  bool separatorSeen = false;
  bool negative = false;
  bool overflow = false;
  // One loop body serves two variants, so that short texts do not pay for the overflow checks.
  const auto scan = [&]<bool kChecked>() {
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        if constexpr (kChecked) {
          // After an overflow the parts are meaningless, so the remaining digits are skipped and
          // the number is made invalid below. Since den is checked before reduction, 19 decimals
          // overflow even when they are all zeros.
          if (overflow) continue;
          overflow = __builtin_mul_overflow(num, 10, &num) || __builtin_add_overflow(num, c - '0', &num) ||
                     (separatorSeen && __builtin_mul_overflow(den, 10, &den));
        } else {
          num = num * 10 + (c - '0');
          if (separatorSeen) den *= 10;
        }
        if (separatorSeen) ++decimals;
      } else if (c == ',' || c == '.') {
        separatorSeen = true;
      } else if (c == '-') {
        negative = true;
      }
    }
  };
  // A text of at most 18 characters holds at most 18 digits: neither part can leave the 64-bit range.
  if (text.size() <= 18) {
    scan.template operator()<false>();
  } else {
    scan.template operator()<true>();
  }
  if (overflow) {
    makeInvalid();
    return;
  }
  // The denominator is 10^decimals, so the factor the numerator shares with it
  // has only 2s and 5s: reduced without a gcd. A zero keeps its denominator.
  auto n = static_cast<std::uint64_t>(num);
  if (n != 0) {
    int twos = decimals;
    int fives = decimals;
    // Each removed 10 uses up one 2 and one 5 of the denominator, so both counters fall together.
    while (twos > 0 && n % 10 == 0) {
      n /= 10;
      den /= 10;
      --twos;
      --fives;
    }
    // n is not 0 in this branch, as the trailing-zero count requires. The shift is capped by the
    // 2s still left in den.
    const int shift = std::min(__builtin_ctzll(n), twos);
    n >>= shift;
    den >>= shift;
    while (fives > 0 && n % 5 == 0) {
      n /= 5;
      den /= 5;
      --fives;
    }
  }
  const auto magnitude = static_cast<std::int64_t>(n);
  zaehler_ = negative ? -magnitude : magnitude;
  nenner_ = den;
  gekuerzt_ = true;
}

RationalNumber& RationalNumber::operator+=(const RationalNumber& other) {
  if (!bothValid(other)) return *this = RationalNumberAccess::invalid();
  if (nenner_ == other.nenner_) {
    return *this = RationalNumberAccess::guarded(Wide(zaehler_) + other.zaehler_, nenner_);
  }
  // Scaling by the common divisor keeps the unreduced result small, which matters because guarded
  // checks it before reducing. For 1/6 + 1/4 the divisor is 2, giving (1*2 + 1*3) over 6*2, or
  // 5/12. Each product stays below 2^126, so the 128-bit sum cannot overflow.
  const auto g = static_cast<std::int64_t>(gcd(nenner_, other.nenner_));
  return *this = RationalNumberAccess::guarded(Wide(zaehler_) * (other.nenner_ / g) + Wide(other.zaehler_) * (nenner_ / g),
                                                Wide(nenner_) * (other.nenner_ / g));
}

RationalNumber& RationalNumber::operator-=(const RationalNumber& other) {
  if (!bothValid(other)) return *this = RationalNumberAccess::invalid();
  if (nenner_ == other.nenner_) {
    return *this = RationalNumberAccess::guarded(Wide(zaehler_) - other.zaehler_, nenner_);
  }
  // The same scaling as in addition: 1/2 - 1/3 gives (1*3 - 1*2) over 6.
  const auto g = static_cast<std::int64_t>(gcd(nenner_, other.nenner_));
  return *this = RationalNumberAccess::guarded(Wide(zaehler_) * (other.nenner_ / g) - Wide(other.zaehler_) * (nenner_ / g),
                                                Wide(nenner_) * (other.nenner_ / g));
}

namespace {
// Divides x and y by their common divisor when it exceeds 1 (a zero gives 0 and is left alone).
void cancel(Wide& x, Wide& y) {
  const UWide g = binaryGcd(magnitude(x), magnitude(y));
  if (g > 1) {
    x /= static_cast<Wide>(g);
    y /= static_cast<Wide>(g);
  }
}
}  // namespace

RationalNumber& RationalNumber::operator*=(const RationalNumber& other) {
  if (!bothValid(other)) return *this = RationalNumberAccess::invalid();
  // Cancelling crosswise before multiplying keeps products within the range that guarded accepts:
  // 10^18/11 times 11/10^18 becomes 1 times 1, while the plain numerator 11*10^18 would be
  // rejected.
  Wide an = zaehler_, ad = nenner_, bn = other.zaehler_, bd = other.nenner_;
  if (bd != 1) cancel(an, bd);
  if (ad != 1) cancel(bn, ad);
  return *this = RationalNumberAccess::guarded(an * bn, ad * bd);
}

RationalNumber& RationalNumber::operator/=(const RationalNumber& other) {
  if (!bothValid(other) || other.zaehler_ == 0) return *this = RationalNumberAccess::invalid();
  // Multiplies by the swapped divisor after cancelling. The denominator may turn negative, which
  // guarded corrects: 1/2 divided by -3/4 gives 2 over -3, stored as -2 over 3.
  Wide an = zaehler_, ad = nenner_, bn = other.zaehler_, bd = other.nenner_;
  cancel(an, bn);
  cancel(bd, ad);
  return *this = RationalNumberAccess::guarded(an * bd, ad * bn);
}

RationalNumber RationalNumber::operator-() const {
  if (wertUngueltig_) return RationalNumberAccess::invalid();
  // Negating in 128 bits avoids signed overflow. The 64-bit minimum over 1 has no positive
  // counterpart, so the result is invalid; abs inherits this.
  return RationalNumberAccess::fromWide(-Wide(zaehler_), nenner_);
}

RationalNumber RationalNumber::abs() const { return zaehler_ < 0 ? -*this : *this; }

RationalNumber RationalNumber::reciprocal() const {
  if (wertUngueltig_ || zaehler_ == 0) return RationalNumberAccess::invalid();
  // fromWide moves the sign back up: -2/3 is passed as 3 over -2 and stored as -3 over 2.
  return RationalNumberAccess::fromWide(nenner_, zaehler_);
}

// A comparison with an invalid number is false in either direction. Different denominators are
// compared by cross-multiplying in 128 bits, where the products cannot overflow: 1/3 < 1/2 becomes
// 2 < 3.
bool RationalNumber::lessThan(const RationalNumber& other) const {
  if (!bothValid(other) || this == &other) return false;
  if (nenner_ == other.nenner_ && nenner_ > 0) return zaehler_ < other.zaehler_;
  const auto g = static_cast<std::int64_t>(gcd(nenner_, other.nenner_));
  if (g == 0) return false;
  return Wide(zaehler_) * (other.nenner_ / g) < Wide(other.zaehler_) * (nenner_ / g);
}

bool RationalNumber::equals(const RationalNumber& other) const {
  // Unreduced parts cannot be compared one by one, so equality is then derived from the ordering.
  if (!gekuerzt_ || !other.gekuerzt_) return !lessThan(other) && !other.lessThan(*this);
  // A zero keeps its denominator, so 0/5 and 0/100 must be matched by numerator alone.
  if (zaehler_ == 0 || other.zaehler_ == 0) return zaehler_ == other.zaehler_;
  return zaehler_ == other.zaehler_ && nenner_ == other.nenner_;
}

RationalNumber RationalNumber::runde(int places, int kind) const {
  if (places < 0) {
    throw std::runtime_error(
        "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem negativen Wert fuer "
        "'kommastellen' aufgerufen werden.");
  }
  if (wertUngueltig_ || nenner_ == 0) return *this;
  if (places <= kWidePowerLimit) {
    const auto s = scaleAndRound<Wide>(zaehler_, nenner_, widePowerOfTen(places), kind);
    // fromWide is needed instead of guarded because q still carries the scale: a large whole
    // number at two places is 100 times too big until it is reduced against 100.
    return RationalNumberAccess::fromWide(s.negative ? -s.q : s.q, s.scale);
  }
  const auto s = scaleAndRound<BigInt>(zaehler_, nenner_, boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(places)), kind);
  return RationalNumberAccess::fromBig(s.negative ? BigInt(-s.q) : s.q, s.scale);
}

std::string RationalNumber::toString(int places, int kind) const {
  if (places < 0) {
    throw std::runtime_error(
        "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem negativen Wert fuer "
        "'kommastellen' aufgerufen werden.");
  }
  if (wertUngueltig_ || nenner_ == 0) return "Ungueltiger Wert";
  // Formats the scaled value directly instead of calling runde, so the rounded fraction need not
  // fit into 64 bits to be printed.
  if (places <= kWidePowerLimit) {
    return formatScaled(scaleAndRound<Wide>(zaehler_, nenner_, widePowerOfTen(places), kind), places);
  }
  return formatScaled(
      scaleAndRound<BigInt>(zaehler_, nenner_, boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(places)), kind),
      places);
}

std::string RationalNumber::toFractionString() const {
  if (wertUngueltig_ || nenner_ == 0) return "Ungueltiger Wert";
  std::string text = std::to_string(zaehler_);
  // Whole numbers appear without a denominator, as "7" rather than "7/1".
  if (nenner_ != 1) {
    text += '/';
    text += std::to_string(nenner_);
  }
  return text;
}

std::int64_t RationalNumber::toInt64() const {
  if (wertUngueltig_ || nenner_ == 0) {
    std::ostringstream text;
    // The classic locale keeps digit grouping of a global locale out of the message.
    text.imbue(std::locale::classic());
    text << "In Class RationalNumber. [Zaehler=" << zaehler_ << ", Nenner=" << nenner_
         << ", Gekuerzt=" << (gekuerzt_ ? 1 : 0) << ", WertUngueltig=" << (wertUngueltig_ ? 1 : 0) << "]";
    throw DivisionByZero(text.str());
  }
  // Truncates towards zero, so -7/2 gives -3; use runde first if rounding is wanted.
  return zaehler_ / nenner_;
}

// Takes signed values of either sign, but returns 0 when one of them is 0, which lessThan relies
// on to detect a zero denominator.
std::uint64_t RationalNumber::gcd(std::int64_t a, std::int64_t b) { return binaryGcd(magnitude(a), magnitude(b)); }

}  // namespace dravelrules_51_0
