#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// Predefined type "StrafAktenzeichen": a 17-character criminal-case file
// number ("1234D567812345672"); converts by identity.
class StrafAzVerifier : public IFeldtypVordefiniert {
 public:
  static const StrafAzVerifier& getInstance();

  // 0, 1801 (pattern) or 1802 (check digit). Definition data unused.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
