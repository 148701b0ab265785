#pragma once

#include <string>
#include <string_view>

namespace olva::util::xml {

// Decodes character and predefined entity references. An unknown or broken
// reference makes the whole result empty; "&#;" (no digits) throws
// XmlResultSet::ParseException.
std::string decodeReferences(std::string_view text);
// Removes "<!-- ... -->" comments in place.
void removeComments(std::string& text);

}  // namespace olva::util::xml
