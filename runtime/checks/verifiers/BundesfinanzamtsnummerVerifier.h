#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// Predefined type "Bundesfinanzamtsnummer": a four-digit tax-office number
// that the host knows; converts by identity.
class BundesfinanzamtsnummerVerifier : public IFeldtypVordefiniert {
 public:
  static const BundesfinanzamtsnummerVerifier& getInstance();

  // 0, 201 (not four digits) or 202 (unknown tax office); 0 without definition data.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
