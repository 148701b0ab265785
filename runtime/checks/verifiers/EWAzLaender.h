#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "runtime/values/RegexPattern.h"

namespace dravelrules_51_0 {

// How one federal state writes the file numbers of unit-value assessments.
struct EWAzLand {
  std::string kuerzel;                 // "BY"
  std::int32_t nummer;                 // state number, the key of the tables
  RegexPattern anzeigeMuster;          // compiled display mask
  std::size_t finanzamtStellen;        // tax-office digits the display form shows
  std::size_t laenge;                  // digits without the kind digit
  char artZiffer;                      // the kind digit at position 4
  int pruefverfahren;                  // 3: tax-number check; else the weights of ewazGewichte
};

// The 16 states; null for an unknown number or abbreviation.
const EWAzLand* findeEWAzLand(std::int32_t nummer);
const EWAzLand* findeEWAzLand(const std::string& kuerzel);

// The tax offices built in for a state prefix (the first two digits); empty
// for a prefix without offices.
const std::set<std::int32_t>& ewazFinanzaemter(std::int32_t prefix);

// Weights of the weighted check methods 0, 1, 2 and 4.
const std::vector<int>& ewazGewichte(int pruefverfahren);

}  // namespace dravelrules_51_0
