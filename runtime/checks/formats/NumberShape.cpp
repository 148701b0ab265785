#include "runtime/checks/formats/NumberShape.h"

namespace dravelrules_51_0 {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from p on; p moves behind them.
std::size_t skipDigits(std::string_view text, std::size_t& p) {
  const std::size_t start = p;
  while (p < text.size() && isDigit(text[p])) ++p;
  return p - start;
}

}  // namespace

NumberShape::NumberShape(std::string_view text, char separator) {
  std::size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) sign_ = text[p++];
  digits_ = skipDigits(text, p);
  if (p < text.size() && text[p] == separator) {
    ++p;
    separator_ = true;
    decimals_ = skipDigits(text, p);
  }
  complete_ = p == text.size();
}

bool isIntegerOfAtMost(std::string_view text, int k) {
  std::size_t p = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits = skipDigits(text, p);
  return p == text.size() && digits >= 1 && k >= 1 && digits <= static_cast<std::size_t>(k);
}

}  // namespace dravelrules_51_0
