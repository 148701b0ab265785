#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// "UStIdNr": a VAT identification number with its country prefix.
// 901 shape, 902 German length, 903 too short, 904 too long, 905 country rule.
class UStIdNrVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

// "deutscheUStIdNr": the nine digits of a German number without prefix.
// 1101 length, 1102 shape, 1103 check digit.
class DeutscheUStIdNrVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
