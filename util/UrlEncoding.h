#pragma once

#include <string>
#include <string_view>

namespace olva::util {

// Bytes below 0x20 or above 0x7F and the characters "$&+,/:;=?@ #%" become "%XX".
std::string urlEncode(std::string_view text);
// "%" and up to two hexadecimal characters become one byte.
// Throws std::invalid_argument("invalid stoi argument") when no hexadecimal digit follows "%".
std::string urlDecode(std::string_view text);

}  // namespace olva::util
