/*
 * Forwards text lookups to the built-in catalogue and holds no data itself, so one shared instance
 * is enough. Errors from the catalogue pass through to the caller.
 */
#include "runtime/checks/DefaultFehlerLookup.h"

#include "runtime/checks/FehlertextKatalog.h"

namespace dravelrules_51_0 {

std::string DefaultFehlerLookup::getFehlertext(const std::string& errorKey, std::int32_t id) const {
  return FehlertextKatalog::eingebaut().getFehlertext(errorKey, id);
}

std::string DefaultFehlerLookup::getRuntimeFehlertext(std::int32_t id) const {
  return FehlertextKatalog::eingebaut().getRuntimeFehlertext(id);
}

const DefaultFehlerLookup& DefaultFehlerLookup::instance() {
  // Created on the first call; C++ guarantees a single initialisation even with concurrent
  // callers.
  static const DefaultFehlerLookup lookup;
  return lookup;
}

std::string getFormalErrorText(std::int32_t id) { return DefaultFehlerLookup::instance().getRuntimeFehlertext(id); }

std::string getFormalErrorTextByKey(const std::string& errorKey, std::int32_t id) {
  return DefaultFehlerLookup::instance().getFehlertext(errorKey, id);
}

}  // namespace dravelrules_51_0
