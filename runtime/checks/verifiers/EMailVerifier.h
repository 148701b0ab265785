#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// "EMail": 501 unless the address has the accepted shape and its last label
// is a top-level domain of the carried list.
class EMailVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
