#pragma once

#include <string>
#include <string_view>

namespace dravelrules_51_0 {

// Appends a text from input so that no byte of it forms markup: & " ' < >
// become entity references, CR a character reference; in attribute values
// TAB and LF as well, so that a re-read gives the same text.
void appendXmlEscaped(std::string& out, std::string_view value, bool attribute);

// A blank, the name, "=" and the escaped value in double quotation marks.
void appendXmlAttribute(std::string& out, std::string_view name, std::string_view value);

}  // namespace dravelrules_51_0
