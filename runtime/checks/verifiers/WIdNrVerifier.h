#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// Predefined type "WirtschaftsIdentifikationsnummer": "DE" and nine digits that
// the German VAT-id validator accepts; converts by identity.
class WIdNrVerifier : public IFeldtypVordefiniert {
 public:
  static const WIdNrVerifier& getInstance();
  // 0, 1701 (pattern) or 1702 (check). Definition data unused.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

// Predefined type "WirtschaftsIdentifikationsnummerU": the same with "-" and a
// distinguishing number from 00001 to 99999.
class WIdNrUVerifier : public IFeldtypVordefiniert {
 public:
  static const WIdNrUVerifier& getInstance();
  // 0, 1901 (pattern) or 1902 (check). Definition data unused.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
