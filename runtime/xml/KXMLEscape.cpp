#include "runtime/xml/KXMLEscape.h"

#include <stdexcept>

namespace dravelrules_51_0 {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at text[at], which starts with a byte
// above 0x7F, when it is a character XML 1.0 can hold; 0 otherwise.
std::size_t xmlCharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0; };
  const unsigned char lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(byte(1)) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char second = byte(1);
    if (!continuation(second) || !continuation(byte(2))) return 0;
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
    if (lead == 0xEF && second == 0xBF && byte(2) >= 0xBE) return 0;  // U+FFFE, U+FFFF
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char second = byte(1);
    if (!continuation(second) || !continuation(byte(2)) || !continuation(byte(3))) return 0;
    if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

[[noreturn]] void refuse(std::string_view owner) {
  throw std::invalid_argument("The value of '" + std::string(owner) +
                              "' is not UTF-8 or holds a character that XML 1.0 cannot hold.");
}

}  // namespace

void appendXmlEscaped(std::string& out, std::string_view value, bool attribute, std::string_view owner) {
  out.reserve(out.size() + value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x80) {
          const std::size_t length = xmlCharacterLength(value, i);
          if (length == 0) refuse(owner);
          out.append(value.substr(i, length));
          i += length - 1;
        } else if (static_cast<unsigned char>(c) < 0x20) {
          refuse(owner);
        } else {
          out += c;
        }
    }
  }
}

void appendXmlAttribute(std::string& out, std::string_view name, std::string_view value) {
  out.append(" ").append(name).append("=\"");
  appendXmlEscaped(out, value, true, name);
  out += '"';
}

}  // namespace dravelrules_51_0
