#pragma once

#include "runtime/checks/DefaultFehlerLookup.h"

namespace dravelrules_51_0 {

// Like DefaultFehlerLookup, but a key text that begins with "Feld" loses
// everything up to its first colon and the white space after it.
class UtilFehlerLookup : public DefaultFehlerLookup {
 public:
  std::string getFehlertext(const std::string& errorKey, std::int32_t id) const override;
};

}  // namespace dravelrules_51_0
