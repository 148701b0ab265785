/*
 * Writes numbers and truth values as text and reads them back. Writing uses streams fixed to the
 * classic locale, or snprintf for hexadecimal digits. Reading insists on consuming the whole text:
 * integers go through one strict parser, floating values are first brought into a form with a
 * decimal point. The throwing readers report failure with boost::bad_lexical_cast, and their twins
 * wrap the same call and turn that exception into the default.
 */
#include "util/Conversions.h"

#include <boost/lexical_cast.hpp>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ios>
#include <locale>
#include <sstream>
#include <system_error>
#include <typeinfo>

#include "util/GermanNumberText.h"
#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::util {

namespace {

// A new stream takes over the global locale, which could add grouping separators to integers, so
// the classic one is set before anything is written.
std::ostringstream classicStream() {
  std::ostringstream out;
  out.exceptions(std::ios::badbit);
  out.imbue(std::locale::classic());
  return out;
}

// Do not use it for 8-bit integer types: a stream writes those as characters, not as numbers.
template <class T>
std::string written(const T& value) {
  std::ostringstream out = classicStream();
  out << value;
  return out.str();
}

// Without the fixed flag the precision counts significant digits, and large values switch to an
// exponent: with 4 digits 1234.56 becomes "1235" and 12346 becomes "1,235e+04".
std::string floatingText(double value, int significantDigits) {
  std::ostringstream out = classicStream();
  out.precision(significantDigits);
  out << value;
  return replaceAll(out.str(), ".", ",");
}

// boost::bad_lexical_cast derives from std::bad_cast, which is what orDefault catches.
template <class T>
[[noreturn]] void failCast() {
  throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
}

// The classic lexical conversion of a whole text to an integer: one optional
// sign, decimal digits only, the value inside the range of T.
template <class T>
T lexicalInteger(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Refuses a second sign. Without this "+-5" would be read as -5, since the '+' is skipped below
  // and from_chars accepts the '-' behind it.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') failCast<T>();
  if constexpr (std::is_unsigned_v<T>) {
    T value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) failCast<T>();
    // Like the lexical conversion, a '-' wraps the value around.
    return negative ? static_cast<T>(0 - value) : value;
  } else {
    // Parses from the sign on, not from the bare digits, because the smallest value has no
    // positive counterpart: "-2147483648" fits 32 bits, 2147483648 does not. A '+' is skipped
    // because from_chars refuses it.
    T value = 0;
    const auto [end, error] = std::from_chars(text.data() + (text.front() == '+' ? 1 : 0), text.data() + text.size(), value);
    // Both conditions are needed: the error covers overflow and missing digits, the end pointer
    // covers trailing characters as in "12a" or "12 ".
    if (error != std::errc() || end != text.data() + text.size()) failCast<T>();
    return value;
  }
}

// Conversion failures alone give the default; other exceptions, such as a failed allocation, reach
// the caller.
template <class T, class F>
T orDefault(F&& convert, T defaultValue) {
  try {
    return convert();
  } catch (const std::bad_cast&) {
    return defaultValue;
  }
}

// The digit count is a minimum width, not a limit: 10 with 4 digits in uppercase gives "000A". The
// buffer has room for the 16 digits of a 64-bit value.
std::string hexText(unsigned long long value, int digits, bool uppercase) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, uppercase ? "%0*llX" : "%0*llx", digits, value);
  return buffer;
}

template <class T>
T floatingFromText(std::string_view text) {
  // Trims, drops a '+' and puts a zero before a leading comma, so ",5" arrives as "0.5". This
  // matters for fromString, which refuses a text that begins with a point.
  const std::string prepared = replaceAll(normalizeDecimalSign(text), ",", ".");
  // boost::lexical_cast can depend on the global locale, so it is used only while that is the
  // classic one; otherwise the stream with its own locale reads the text.
  if (std::locale() != std::locale::classic()) return fromString<T>(prepared);
  return boost::lexical_cast<T>(prepared);
}

}  // namespace

std::string toString(std::int16_t value) { return written(value); }
std::string toString(std::uint16_t value) { return written(value); }
std::string toString(int value) { return written(value); }
std::string toString(unsigned int value) { return written(value); }
std::string toString(long value) { return written(value); }
std::string toString(unsigned long value) { return written(value); }
std::string toString(long long value) { return written(value); }
std::string toString(unsigned long long value) { return written(value); }

std::string toString(bool value) {
  std::ostringstream out = classicStream();
  out << std::boolalpha << value;
  return out.str();
}

std::string toString(float value) { return floatingText(value, 4); }
std::string toString(double value) { return floatingText(value, 13); }
std::string toString(const void* pointer) { return written(pointer); }

std::string toHexString(std::uint8_t value, bool uppercase) { return hexText(value, 2, uppercase); }
std::string toHexString(std::uint16_t value, bool uppercase) { return hexText(value, 4, uppercase); }
std::string toHexString(unsigned int value, bool uppercase) { return hexText(value, 8, uppercase); }
// Where unsigned long has 64 bits, a value above 32 bits is written with more than 8 digits:
// 0x123456789 gives nine.
std::string toHexString(unsigned long value, bool uppercase) { return hexText(value, 8, uppercase); }
std::string toHexString(unsigned long long value, bool uppercase) { return hexText(value, 16, uppercase); }

// Compares the whole lowercased text, so " yes" fails. failCast does not return, which is why no
// value follows it.
bool parseBool(std::string_view text) {
  const std::string lower = utf8str::toLower(text);
  for (const char* yes : {"true", "yes", "ja", "ok", "1"}) {
    if (lower == yes) return true;
  }
  for (const char* no : {"false", "no", "nein", "0"}) {
    if (lower == no) return false;
  }
  failCast<bool>();
}

bool parseBoolOrDefault(std::string_view text, bool defaultValue) {
  return orDefault([&] { return parseBool(text); }, defaultValue);
}

int toIntOrDefault(std::string_view text, int defaultValue) {
  return orDefault([&] { return lexicalInteger<int>(text); }, defaultValue);
}

long toLongOrDefault(std::string_view text, long defaultValue) {
  // Reads as 32 bits even where long is wider: "3000000000" gives the default on every platform.
  return orDefault([&]() -> long { return lexicalInteger<std::int32_t>(text); }, defaultValue);
}

// Blanks are not skipped, so " 5" raises.
long long toLongLong(std::string_view text) { return lexicalInteger<long long>(text); }

long long toLongLongOrDefault(std::string_view text, long long defaultValue) {
  return orDefault([&] { return toLongLong(text); }, defaultValue);
}

// Looks at the first character that is not a space and stops there. An empty text or "1-2" passes
// here and is refused by lexicalInteger afterwards.
void rejectNegativeSign(std::string_view text) {
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '-') failCast<std::uint32_t>();
    return;
  }
}

template <class T>
  requires std::is_same_v<T, unsigned int> || std::is_same_v<T, unsigned long>
T parseUnsigned(std::string_view text) {
  // Must come first: lexicalInteger would accept "-1" and wrap it to 4294967295.
  rejectNegativeSign(text);
  return lexicalInteger<std::uint32_t>(text);
}

template <class T>
  requires std::is_same_v<T, unsigned int> || std::is_same_v<T, unsigned long>
T parseUnsignedOrDefault(std::string_view text, T defaultValue) {
  return orDefault([&] { return parseUnsigned<T>(text); }, defaultValue);
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here.
template unsigned int parseUnsigned<unsigned int>(std::string_view);
template unsigned long parseUnsigned<unsigned long>(std::string_view);
template unsigned int parseUnsignedOrDefault<unsigned int>(std::string_view, unsigned int);
template unsigned long parseUnsignedOrDefault<unsigned long>(std::string_view, unsigned long);

double toDouble(std::string_view text) { return floatingFromText<double>(text); }

double toDoubleOrDefault(std::string_view text, double defaultValue) {
  return orDefault([&] { return toDouble(text); }, defaultValue);
}

float toFloat(std::string_view text) { return floatingFromText<float>(text); }

float toFloatOrDefault(std::string_view text, float defaultValue) {
  return orDefault([&] { return toFloat(text); }, defaultValue);
}

template <class T>
  requires std::is_same_v<T, float> || std::is_same_v<T, double>
T fromString(std::string_view text) {
  // The stream would skip leading blanks and accept " 1"; this check refuses them, as well as an
  // empty text.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '+' ||
                        text.front() == '-')) {
    failCast<T>();
  }
  std::istringstream in{std::string(text)};
  // Only a broken stream throws on its own. Unreadable text sets the fail bit, which is tested
  // below so that it ends in boost::bad_lexical_cast.
  in.exceptions(std::ios::badbit);
  in.imbue(std::locale::classic());
  T value{};
  in >> value;
  // Reaching the end proves that nothing was left over: "1.5x" stops before the x and is refused.
  if (in.fail() || !in.eof()) failCast<T>();
  return value;
}

template float fromString<float>(std::string_view);
template double fromString<double>(std::string_view);

}  // namespace olva::util
