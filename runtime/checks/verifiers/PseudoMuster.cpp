/*
 * Translates the mask one character at a time, so "ZB" becomes "\d[A-Z]"; "|" is copied unescaped
 * and therefore separates alternatives in the resulting expression.
 */
#include "runtime/checks/verifiers/PseudoMuster.h"

#include <stdexcept>

namespace dravelrules_51_0 {

std::string pseudoMusterAlsRegex(const std::string& maske) {
  std::string regex;
  for (const char c : maske) {
    if (c == 'Z')
      regex += "\\d";
    else if (c == 'B')
      regex += "[A-Z]";
    else if (c == '-')
      regex += "[ \\/\\.-]{0,1}";
    else if ((c >= '0' && c <= '9') || c == '@' || c == '|')
      regex += c;
    else
      throw std::domain_error(std::string("Unhandled character in pseudo-regex encountered: '") + c + "'");
  }
  return regex;
}

}  // namespace dravelrules_51_0
