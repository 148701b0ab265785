#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// "IBAN": 601 shape, 602 country unknown, 603 country format, 604 check digits.
class IBANVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

// "IBANinternational": 2001 shape, 2002 country format, 2003 check digits;
// a country of neither table is only checked by its check digits.
class IBANinternationalVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
