#pragma once

#include <string>

namespace dravelrules_51_0 {

// A text of a generated record; a null pointer reads as the empty text.
inline std::string recordText(const char* text) { return text == nullptr ? std::string() : std::string(text); }

}  // namespace dravelrules_51_0
