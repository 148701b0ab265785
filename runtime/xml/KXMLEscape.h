#pragma once

#include <string>
#include <string_view>

namespace dravelrules_51_0 {

// Appends a text from input so that no byte of it forms markup: & " ' < >
// become entity references, CR a character reference; in attribute values
// TAB and LF as well, so that a re-read gives the same text. A text that is
// not UTF-8 or holds a character XML 1.0 cannot hold (a control character
// other than TAB, LF and CR, a surrogate, U+FFFE, U+FFFF) is never written:
// std::invalid_argument naming the owner of the value (a field path or an
// attribute name).
void appendXmlEscaped(std::string& out, std::string_view value, bool attribute, std::string_view owner);

// A blank, the name, "=" and the escaped value in double quotation marks.
void appendXmlAttribute(std::string& out, std::string_view name, std::string_view value);

}  // namespace dravelrules_51_0
