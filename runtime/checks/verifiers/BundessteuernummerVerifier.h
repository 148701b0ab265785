#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// Predefined type "Bundessteuernummer": a tax number of the federal tax
// office ("91160" and eight digits); converts by identity.
class BundessteuernummerVerifier : public IFeldtypVordefiniert {
 public:
  static const BundessteuernummerVerifier& getInstance();

  // 0, or 301 for any failed tax-number check.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
