#pragma once

#include <string>

namespace olva::util::datetext {

// The number in decimal digits, zero-padded on the left to the width (a sign not counted).
std::string padded(long long number, std::size_t width);

// The whole text as an int; raises boost::bad_lexical_cast.
int toInt(const std::string& text);

}  // namespace olva::util::datetext
