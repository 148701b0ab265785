/*
 * Checks, normalizes, formats and reads numbers written the German way, with a decimal comma. The
 * text builders share one scheme: the sign is looked up in the original text, the rest is stripped
 * and reworked, and a '-' is put back at the end. The parsers test the form first and then convert
 * the normalized text. They return 0 for unreadable text instead of raising, so a caller that must
 * tell a real 0 from a failure has to ask isInteger or isDecimal beforehand.
 */
#include "util/GermanNumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

#include "util/CodePointText.h"
#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::util {

namespace {

bool isSign(char c) { return c == '+' || c == '-'; }

bool beginsWithMinus(std::string_view text) { return trim(text).starts_with('-'); }

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// True only when the whole text was used and the value fits. from_chars takes a '-' but neither a
// '+' nor blanks, so callers pass normalized text.
template <class Int>
bool readInteger(std::string_view digits, Int& value) {
  const char* first = digits.data();
  const char* last = first + digits.size();
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last;
}

// atoi-style reading limited to 32 bits.
std::int32_t readLeadingInt32(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  // The sign is remembered and applied at the end; the digits are gathered as a positive value.
  // Reading stops at the first other character, so " -12abc" gives -12.
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && isSign(text[i])) ++i;
  std::int64_t value = 0;
  bool any = false;
  for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
    any = true;
    value = value * 10 + (text[i] - '0');
    // The limit is one above the largest value so that 2147483648 can still become -2147483648.
    // Testing after each digit also keeps the 64-bit value from overflowing on long input.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return 0;
  }
  if (!any) return 0;
  if (negative) value = -value;
  // Without a '-' the extra value let through above is out of range after all.
  if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace

// True for an empty text; isInteger therefore tests for emptiness itself.
bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isAsciiDigit(c)) return false;
  }
  return true;
}

// Blanks around the number and behind the sign are allowed: "- 5" is an integer here, but not a
// decimal for isDecimal.
bool isInteger(std::string_view text) {
  const std::string digits = stripSign(text);
  return !digits.empty() && allDigits(digits);
}

// The comma is optional and may occur once. Points are refused, so a text with thousands
// separators such as "1.234,5" is not a decimal.
bool isDecimal(std::string_view text) {
  const std::string trimmed = trim(text);
  if (trimmed.empty()) return false;
  // The view points into the trimmed string, which therefore has to stay alive as a named
  // variable.
  std::string_view rest = trimmed;
  if (isSign(rest.front())) rest.remove_prefix(1);
  bool comma = false;
  for (char c : rest) {
    if (c == ',' && !comma) {
      comma = true;
    } else if (!isAsciiDigit(c)) {
      return false;
    }
  }
  return true;
}

bool hasTwoDecimals(std::string_view text) {
  if (!isDecimal(text)) return false;
  const std::string trimmed = trim(text);
  // isDecimal has ruled out a second comma and other characters, so a comma in third place from
  // the end means two digits follow: in "1,50" it is at index 1 of 4.
  return trimmed.size() > 2 && trimmed[trimmed.size() - 3] == ',';
}

bool isTrueText(std::string_view text) {
  if (text == "1") return true;
  const std::string lower = utf8str::toLower(text);
  return lower == "true" || lower == "yes" || lower == "ja" || lower == "ok";
}

// Removes one sign, so "--5" becomes "-5". The second trim handles blanks between sign and digits.
std::string stripSign(std::string_view text) {
  std::string out = trim(text);
  if (!out.empty() && isSign(out.front())) {
    out.erase(0, 1);
    trimInPlace(out);
  }
  return out;
}

// The result is never empty, which normalizeNumberText relies on when it looks at the first
// character.
std::string unsignedPart(std::string_view text) {
  std::string out = stripSign(text);
  if (out.empty()) out = "0";
  return out;
}

std::string signedNumberText(std::string_view text) {
  return (beginsWithMinus(text) ? "-" : "") + unsignedPart(text);
}

// The sign is lost: "-5" with width 3 gives "005".
std::string zeroPadded(std::string_view text, std::size_t width) {
  return utf8str::padLeft(unsignedPart(text), width, '0');
}

// The '-' is not counted in the width: "-5" with width 3 gives "-005", four characters.
std::string signedZeroPadded(std::string_view text, std::size_t width) {
  return (beginsWithMinus(text) ? "-" : "") + zeroPadded(text, width);
}

std::string normalizeDecimalSign(std::string_view text) {
  const std::string trimmed = trim(text);
  // An empty text stays empty instead of becoming "0", so that the throwing readers can still
  // refuse it.
  if (trimmed.empty()) return trimmed;
  std::string rest = stripSign(trimmed);
  // ",5" becomes "0,5" and "-,5" becomes "-0,5", because the zero goes in before the sign is put
  // back.
  if (rest.empty() || !isAsciiDigit(rest.front())) rest.insert(0, "0");
  if (trimmed.front() == '-') rest.insert(0, "-");
  return rest;
}

// Drops leading zeros but keeps one before the comma: "-007,50" gives "-7,50", "0,5" passes
// through ",5" back to "0,5", and "000" gives "0".
std::string normalizeNumberText(std::string_view text) {
  std::string digits = unsignedPart(text);
  if (digits.front() == '0') {
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    digits.erase(0, firstNonZero == std::string::npos ? digits.size() : firstNonZero);
    if (digits.empty() || digits.front() == ',') digits.insert(0, "0");
  }
  return (beginsWithMinus(text) ? "-" : "") + digits;
}

// Works from the end, since groups of three are counted from the comma leftwards, and reverses the
// result. "-1234567,89" is gathered as "98,765.432.1-" and returned as "-1.234.567,89". Without a
// comma grouping starts at the last character.
std::string insertThousandsSeparators(std::string_view text) {
  if (text.empty()) return std::string(text);
  const std::size_t lastComma = text.rfind(',');
  std::string reversed;
  reversed.reserve(text.size() + text.size() / 3);
  bool integerPart = lastComma == std::string_view::npos;
  int sinceSeparator = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (!integerPart) {
      reversed.push_back(c);
      if (i == lastComma) integerPart = true;
      continue;
    }
    // The sign is tested before the separator is due; otherwise "-123" would become "-.123".
    if (isSign(c)) {
      reversed.push_back(c);
      break;
    }
    // The point is written when a further digit follows a full group, not when the group fills up,
    // so "123" gets no leading point.
    if (sinceSeparator == 3) {
      reversed.push_back('.');
      sinceSeparator = 0;
    }
    reversed.push_back(c);
    ++sinceSeparator;
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

// Any length is written in full; no fixed buffer cuts the digits.
std::string formatGermanDecimal(double number, int decimals) {
  if (decimals < 0) decimals = 6;  // as "%.*f" treats a negative precision
  // Room for common values; a number like 1e300 has 301 digits before the comma and goes through
  // the doubling below.
  std::string out(64 + static_cast<std::size_t>(decimals), '\0');
  for (;;) {
    const auto [end, error] = std::to_chars(out.data(), out.data() + out.size(), number, std::chars_format::fixed, decimals);
    if (error == std::errc()) {
      out.resize(static_cast<std::size_t>(end - out.data()));
      break;
    }
    out.resize(out.size() * 2);
  }
  // to_chars ignores the locale and writes a point, so replacing it is enough: 1234.5 with 2
  // decimals gives "1234,50".
  for (char& c : out) {
    if (c == '.') c = ',';
  }
  return out;
}

// Asks the global locale on each call, because the stream in parseGermanDouble is created with
// that locale and expects its decimal sign.
std::string localeDecimalPoint() {
  return std::string(1, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point());
}

double parseGermanDouble(std::string_view text) {
  // Both tests are needed: "1,5" passes only isDecimal, "- 5" only isInteger.
  if (!isDecimal(text) && !isInteger(text)) return 0.0;
  std::istringstream in(replaceAll(normalizeDecimalSign(text), ",", localeDecimalPoint()));
  double value = 0.0;
  in >> value;
  if (in.fail()) return 0.0;
  return value;
}

float parseGermanFloat(std::string_view text) {
  const double value = parseGermanDouble(text);
  // Converting a finite double outside the float range is undefined behaviour, so such a value
  // becomes infinity with its sign kept.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(std::signbit(value) ? -1 : 1));
  }
  return static_cast<float>(value);
}

// Decimals are cut off, not rounded: "12,9" gives 12 and "-12,9" gives -12. signedNumberText
// removes a '+', which readInteger would refuse. A value beyond 64 bits gives 0.
std::int64_t parseGermanInt64(std::string_view text) {
  std::string digits;
  if (isInteger(text)) {
    digits = signedNumberText(text);
  } else if (isDecimal(text)) {
    digits = signedNumberText(substringBefore(text, ","));
  } else {
    return 0;
  }
  std::int64_t value = 0;
  return readInteger(digits, value) ? value : 0;
}

int toInt(std::string_view text) { return readLeadingInt32(text); }

// Keeps to 32 bits even where long is wider: "3000000000" gives 0.
long toLong(std::string_view text) { return readLeadingInt32(text); }

// Characters other than ASCII digits are passed over, so "-12,3" gives 6.
int digitSum(std::string_view text) {
  int sum = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const utf8str::CodePoint cp = utf8str::nextCodePoint(text, pos);
    if (utf8str::isDigit(cp)) sum += cp - '0';
  }
  return sum;
}

}  // namespace olva::util
