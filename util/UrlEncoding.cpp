#include "util/UrlEncoding.h"

#include <stdexcept>

namespace olva::util {

namespace {

constexpr std::string_view RESERVED = "$&+,/:;=?@ #%";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string urlEncode(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7F || RESERVED.find(c) != std::string_view::npos) {
      out.push_back('%');
      out.push_back(digits[byte >> 4]);
      out.push_back(digits[byte & 0x0F]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The two characters behind "%" are read as a hexadecimal number the way the
// standard integer conversion reads them: leading blanks and one sign are
// allowed, reading stops at the first non-digit; all of them are consumed.
std::string urlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    const std::string_view code = text.substr(i + 1, 2);
    i += code.size();
    std::size_t k = 0;
    while (k < code.size() && (code[k] == ' ' || code[k] == '\t')) ++k;
    bool negative = false;
    if (k < code.size() && (code[k] == '+' || code[k] == '-')) negative = code[k++] == '-';
    if (k >= code.size() || hexValue(code[k]) < 0) throw std::invalid_argument("invalid stoi argument");
    int value = 0;
    for (; k < code.size() && hexValue(code[k]) >= 0; ++k) value = value * 16 + hexValue(code[k]);
    out.push_back(static_cast<char>(negative ? -value : value));
  }
  return out;
}

}  // namespace olva::util
