/*
 * Shortens the inherited error text by a leading field label, so that "Feld X: Wert fehlt" becomes
 * "Wert fehlt".
 */
#include "runtime/checks/UtilFehlerLookup.h"

namespace dravelrules_51_0 {

std::string UtilFehlerLookup::getFehlertext(const std::string& errorKey, std::int32_t id) const {
  std::string text = DefaultFehlerLookup::getFehlertext(errorKey, id);
  if (text.rfind("Feld", 0) != 0) return text;
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return text;
  const std::size_t start = text.find_first_not_of(" \t\n\r\v\f", colon + 1);
  // Nothing but white space after the colon gives an empty text.
  return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace dravelrules_51_0
