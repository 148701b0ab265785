#pragma once

#include <cstddef>
#include <string_view>

namespace dravelrules_51_0 {

namespace detail {

// Digits from p on; p moves behind them. onlyZeros becomes false at a digit other than 0.
inline std::size_t skipDigits(std::string_view text, std::size_t& p, bool& onlyZeros) {
  const std::size_t start = p;
  // The digits' values or-ed: 0 when each is 0.
  unsigned values = 0;
  for (; p < text.size(); ++p) {
    const unsigned value = static_cast<unsigned char>(text[p]) - unsigned{'0'};
    if (value > 9) break;
    values |= value;
  }
  onlyZeros = onlyZeros && values == 0;
  return p - start;
}

}  // namespace detail

// A value text read once as [sign] digits [separator digits]; answers what
// the number format's whole-value patterns answer for it, without matching a
// pattern. "sep" below is the separator given; every other byte, a
// multi-byte character included, makes the text match none of them.
class NumberShape {
 public:
  // In the line of the number check, which reads every value of a number field.
  NumberShape(std::string_view text, char separator) {
    std::size_t p = 0;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) sign_ = text[p++];
    digits_ = detail::skipDigits(text, p, onlyZeros_);
    if (p < text.size() && text[p] == separator) {
      ++p;
      separator_ = true;
      decimals_ = detail::skipDigits(text, p, onlyZeros_);
    }
    complete_ = p == text.size();
  }

  // "[+][0-9]+(sep[0-9]+)?"
  bool isPlusNumber() const { return sign_ == '+' && isComplete() && (!separator_ || decimals_ > 0); }
  // "[-]?[0-9]+(sep[0-9]+)?"
  bool isNumber() const { return unsignedOrMinus() && (!separator_ || decimals_ > 0); }
  // "[-]?[0-9]+sep[0-9]{d}"
  bool hasExactDecimals(int d) const { return unsignedOrMinus() && separator_ && decimals_ == count(d); }
  // "[-]?[0-9]+(sep[0-9]{0,m})?"
  bool hasOptionalDecimals(int m) const { return unsignedOrMinus() && (!separator_ || decimals_ <= count(m)); }
  // "[-]?[0-9]+sep[0-9]{d,m}"
  bool hasDecimalsBetween(int d, int m) const {
    return unsignedOrMinus() && separator_ && decimals_ >= count(d) && decimals_ <= count(m);
  }
  // No digit read is other than 0 (the value of a number of this shape is 0).
  bool hasOnlyZeros() const { return onlyZeros_; }
  char sign() const { return sign_; }
  bool hasSeparator() const { return separator_; }
  // The digits before the separator.
  std::size_t integerDigits() const { return digits_; }

 private:
  static std::size_t count(int n) { return n < 0 ? 0 : static_cast<std::size_t>(n); }
  bool isComplete() const { return complete_ && digits_ > 0; }
  bool unsignedOrMinus() const { return sign_ != '+' && isComplete(); }

  char sign_ = 0;  // '+', '-' or none
  std::size_t digits_ = 0;
  bool separator_ = false;
  std::size_t decimals_ = 0;
  bool complete_ = false;  // nothing else follows
  bool onlyZeros_ = true;
};

// "[-]?[0-9]{1,k}" as a whole-value pattern.
bool isIntegerOfAtMost(std::string_view text, int k);

}  // namespace dravelrules_51_0
