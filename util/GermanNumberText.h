#pragma once

// Number texts in German notation (decimal comma, "." between groups of
// three digits). No function throws for bad input: tests answer false and
// readers 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace olva::util {

bool allDigits(std::string_view text);
bool isInteger(std::string_view text);
bool isDecimal(std::string_view text);
bool hasTwoDecimals(std::string_view text);
bool isTrueText(std::string_view text);

std::string stripSign(std::string_view text);
std::string unsignedPart(std::string_view text);
std::string signedNumberText(std::string_view text);
std::string zeroPadded(std::string_view text, std::size_t width);
std::string signedZeroPadded(std::string_view text, std::size_t width);
std::string normalizeDecimalSign(std::string_view text);
std::string normalizeNumberText(std::string_view text);
std::string insertThousandsSeparators(std::string_view text);

// Fixed notation with the given number of decimals and a decimal comma.
std::string formatGermanDecimal(double number, int decimals);
// Decimal point of the global locale.
std::string localeDecimalPoint();
double parseGermanDouble(std::string_view text);
float parseGermanFloat(std::string_view text);
// Integer part of an integer or decimal text; 0 for other texts and on overflow.
std::int64_t parseGermanInt64(std::string_view text);
// Leading blanks, a sign and the digits up to the first other character, as the
// C conversions read them; 0 when there are no digits or the value leaves 32 bits.
int toInt(std::string_view text);
long toLong(std::string_view text);
int digitSum(std::string_view text);

}  // namespace olva::util
