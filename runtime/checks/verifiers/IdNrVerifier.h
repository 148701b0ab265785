#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// Predefined type "IDNr": the personal tax identification number (11 digits,
// ISO 7064 MOD 11,10 check digit); converts by identity.
class IdNrVerifier : public IFeldtypVordefiniert {
 public:
  static const IdNrVerifier& getInstance();

  // 0, 703 (length), 701 (pattern), 702 (digit distribution), 704 (check
  // digit) or 705 (a test number, beginning with 0). Definition data unused.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
