#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// "BIC": 101 for a malformed code, 102 for a country outside the list.
class BICVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
