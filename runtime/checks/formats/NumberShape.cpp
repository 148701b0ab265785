#include "runtime/checks/formats/NumberShape.h"

namespace dravelrules_51_0 {

namespace {

// Digits from p on; p moves behind them. onlyZeros becomes false at a digit other than 0.
std::size_t skipDigits(std::string_view text, std::size_t& p, bool& onlyZeros) {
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

}  // namespace

NumberShape::NumberShape(std::string_view text, char separator) {
  std::size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) sign_ = text[p++];
  digits_ = skipDigits(text, p, onlyZeros_);
  if (p < text.size() && text[p] == separator) {
    ++p;
    separator_ = true;
    decimals_ = skipDigits(text, p, onlyZeros_);
  }
  complete_ = p == text.size();
}

bool isIntegerOfAtMost(std::string_view text, int k) {
  std::size_t p = !text.empty() && text[0] == '-' ? 1 : 0;
  bool onlyZeros = true;
  const std::size_t digits = skipDigits(text, p, onlyZeros);
  return p == text.size() && digits >= 1 && k >= 1 && digits <= static_cast<std::size_t>(k);
}

}  // namespace dravelrules_51_0
