#pragma once

#include <cstddef>
#include <string_view>

namespace olva::subhost {

// The length of the UTF-8 sequence at the start of text; 0 when it is none
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text);

}  // namespace olva::subhost
