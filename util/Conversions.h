#pragma once

// Conversions between numbers, truth values and texts, independent of the
// global locale. Numbers are written with the classic locale; the floating
// forms use a decimal comma. Reading failures raise boost::bad_lexical_cast;
// each throwing reader has a twin that returns a default instead.
//
// Integer readers give the results of a platform with 32-bit int and long:
// the long forms accept exactly the 32-bit range.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace olva::util {

std::string toString(std::int16_t value);
std::string toString(std::uint16_t value);
std::string toString(int value);
std::string toString(unsigned int value);
std::string toString(long value);
std::string toString(unsigned long value);
std::string toString(long long value);
std::string toString(unsigned long long value);
std::string toString(bool value);
// General notation with 4 significant digits and a decimal comma.
std::string toString(float value);
// General notation with 13 significant digits and a decimal comma.
std::string toString(double value);
std::string toString(const void* pointer);

// Hexadecimal digits, zero-filled to twice the value's size in bytes (the
// long form to 8 digits, as for a 32-bit long).
std::string toHexString(std::uint8_t value, bool uppercase);
std::string toHexString(std::uint16_t value, bool uppercase);
std::string toHexString(unsigned int value, bool uppercase);
std::string toHexString(unsigned long value, bool uppercase);
std::string toHexString(unsigned long long value, bool uppercase);

// "true", "yes", "ja", "ok", "1" and "false", "no", "nein", "0" in any case; not trimmed.
bool parseBool(std::string_view text);
bool parseBoolOrDefault(std::string_view text, bool defaultValue);

int toIntOrDefault(std::string_view text, int defaultValue);
long toLongOrDefault(std::string_view text, long defaultValue);
long long toLongLong(std::string_view text);
long long toLongLongOrDefault(std::string_view text, long long defaultValue);

// Raises boost::bad_lexical_cast when the first character that is not a blank is '-'.
void rejectNegativeSign(std::string_view text);

// Unsigned 32-bit reading for unsigned int or unsigned long; a '-' is refused.
template <class T = unsigned int>
  requires std::is_same_v<T, unsigned int> || std::is_same_v<T, unsigned long>
T parseUnsigned(std::string_view text);
template <class T>
  requires std::is_same_v<T, unsigned int> || std::is_same_v<T, unsigned long>
T parseUnsignedOrDefault(std::string_view text, T defaultValue);

// Decimal text with a comma or a point; blanks around it are allowed.
double toDouble(std::string_view text);
double toDoubleOrDefault(std::string_view text, double defaultValue);
float toFloat(std::string_view text);
float toFloatOrDefault(std::string_view text, float defaultValue);

// Reads the whole text with classic stream rules.
template <class T>
  requires std::is_same_v<T, float> || std::is_same_v<T, double>
T fromString(std::string_view text);

}  // namespace olva::util
