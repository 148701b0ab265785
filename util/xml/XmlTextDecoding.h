#pragma once

#include <string>
#include <string_view>

namespace olva::util::xml {

// Decodes character and predefined entity references. An unknown or broken
// reference makes the whole result empty; "&#;" (no digits) and a reference
// to a character XML 1.0 cannot hold (a control character, a surrogate,
// U+FFFE, U+FFFF) throw XmlResultSet::ParseException.
std::string decodeReferences(std::string_view text);
// Removes "<!-- ... -->" comments in place.
void removeComments(std::string& text);

}  // namespace olva::util::xml
