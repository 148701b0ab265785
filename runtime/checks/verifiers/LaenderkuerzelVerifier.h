#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// "Laenderkuerzel": a federal-state abbreviation, judged by the host's
// definition data; without definition data every value passes.
class LaenderkuerzelVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
