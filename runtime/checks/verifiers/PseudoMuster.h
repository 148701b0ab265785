#pragma once

#include <string>

namespace dravelrules_51_0 {

// Turns a display mask ("ZZZ-ZZZ-Z@BB") into a regular expression: "Z" a
// digit, "B" an upper-case letter, "-" an optional separator (space, "/",
// "." or "-"); digits, "@" and "|" stand for themselves. Any other character
// throws std::domain_error.
std::string pseudoMusterAlsRegex(const std::string& maske);

}  // namespace dravelrules_51_0
