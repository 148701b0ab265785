/*
 * Keeps the attributes of a page description element as text, and the declared integers also as
 * numbers, and splits list texts into pieces. addAttributeParameter has to run before
 * parseInternalParameterMap, because only attributes declared by then are checked. Reading an
 * integer later prefers the checked number and otherwise parses the text on demand.
 */
#include "host/print/XMLConfigObject.h"

#include <charconv>

namespace olva::print2 {

namespace {

// Accepts one whole decimal number with blanks around it: " +12 " gives 12, while "12mm", a lone
// "+" and a number beyond the range of int give false.
bool parseInteger(const std::string& text, int& value) {
  std::size_t begin = text.find_first_not_of(" \t");
  std::size_t end = text.find_last_not_of(" \t");
  if (begin == std::string::npos) return false;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // std::from_chars accepts no plus sign and skips no blanks, so both are removed beforehand.
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

}  // namespace

void XMLConfigObject::addAttributeParameter(const std::string& name, ParameterKind kind) { declared_[name] = kind; }

void XMLConfigObject::parseInternalParameterMap(const AttributeMap& attributes) {
  for (const auto& [name, text] : attributes) {
    const auto declared = declared_.find(name);
    if (declared != declared_.end() && declared->second == ParameterKind::Integer) {
      int value = 0;
      if (!parseInteger(text, value)) {
        // Attributes that come earlier in name order are already stored when this throws.
        throw PrintException("Attribut " + name + " des Elements " + elementName_ + " ist keine Ganzzahl: " + text,
                             __FILE__, __LINE__);
      }
      integers_[name] = value;
    }
    attributes_[name] = text;
  }
}

bool XMLConfigObject::getTextParameter(const std::string& name, std::string& value) const {
  const auto it = attributes_.find(name);
  if (it == attributes_.end()) return false;
  value = it->second;
  return true;
}

bool XMLConfigObject::getIntParameter(const std::string& name, int& value) const {
  const auto it = integers_.find(name);
  if (it != integers_.end()) {
    value = it->second;
    return true;
  }
  // An attribute not declared as integer is still readable as a number; here bad text gives false
  // instead of an exception.
  const auto text = attributes_.find(name);
  return text != attributes_.end() && parseInteger(text->second, value);
}

std::vector<std::string> PrintUtil_splitStringX(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // With "a, b" and "," the first turn takes "a" from 0 to 1 and the second "b" from 2 to 4; start
  // then becomes 5, past the size, and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    const std::size_t first = text.find_first_not_of(" \t\r\n", start);
    // In a blank or empty piece the next non-blank character lies at or after end, so nothing is
    // added. Otherwise end is at least 1 and end - 1 below cannot wrap.
    if (first != std::string::npos && first < end) {
      const std::size_t last = text.find_last_not_of(" \t\r\n", end - 1);
      pieces.push_back(text.substr(first, last - first + 1));
    }
    start = end + 1;
  }
  return pieces;
}

}  // namespace olva::print2
