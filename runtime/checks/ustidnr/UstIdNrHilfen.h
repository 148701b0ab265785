#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

// Arithmetic shared by the country validators of VAT identification numbers.
namespace dravelrules_51_0::ustidnr {

// One value per character; empty when any character is not an ASCII digit.
std::vector<int> getZiffern(std::string_view text);

// Cross sum of 2x for a digit x.
int quersummeDoppelt(int ziffer);

// Remainder of the decimal number written in ziffern (digits only) modulo m.
int moduloRest(std::string_view ziffern, int m);

// The text as a decimal integer of digits only; nullopt for an empty text,
// any other character (a sign too: no slice of a VAT id carries one) or a
// value beyond 64 bits.
std::optional<int64_t> ganzzahl(std::string_view text);

// Sum of weight j times digit (start + j).
int gewichteteSumme(const std::vector<int>& ziffern, std::initializer_list<int> gewichte, std::size_t start = 0);

// Luhn-style sum over the first anzahl digits: every second digit, starting
// with the first (or the second), enters as its doubled cross sum.
int luhnSumme(const std::vector<int>& ziffern, std::size_t anzahl, bool ersteVerdoppeln);

// ISO 7064 MOD 11,10 check digit over the first anzahl digits.
int iso7064Mod11_10(const std::vector<int>& ziffern, std::size_t anzahl);

// Birth-date test of the national part: c1 c2 as the two-digit year, the
// given month and c5 c6 as the day form a valid date "yyMMdd".
bool isGeburtsdatum(std::string_view teil, int64_t monat);

}  // namespace dravelrules_51_0::ustidnr
