#include "runtime/xml/KXMLEscape.h"

namespace dravelrules_51_0 {

void appendXmlEscaped(std::string& out, std::string_view value, bool attribute) {
  out.reserve(out.size() + value.size());
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      default: out += c;
    }
  }
}

void appendXmlAttribute(std::string& out, std::string_view name, std::string_view value) {
  out.append(" ").append(name).append("=\"");
  appendXmlEscaped(out, value, true);
  out += '"';
}

}  // namespace dravelrules_51_0
