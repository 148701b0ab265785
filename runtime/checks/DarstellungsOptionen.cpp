/*
 * Stores and finds option texts in a map ordered by name and group, with "null" standing for a
 * missing entry.
 */
#include "runtime/checks/DarstellungsOptionen.h"

#include <stdexcept>

namespace dravelrules_51_0 {

void DarstellungsOptionen::setOption(const std::string& name, const std::string& value) {
  if (name.empty()) {
    throw std::runtime_error("Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '" + name +
                             "', Wert = '" + value + "')");
  }
  // Written under the empty group, the same key that the one-argument getOption looks up.
  options_[{name, std::string()}] = value;
}

std::string DarstellungsOptionen::getOption(const std::string& name, const std::string& group) const {
  // Uses find because operator[] would insert missing names and make isEmpty false.
  const auto found = options_.find({name, group});
  return found == options_.end() ? std::string("null") : found->second;
}

}  // namespace dravelrules_51_0
