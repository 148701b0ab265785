#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// "DATUM_MMJJ": month and two-digit year, "MM.JJ".
class DatumMMJJVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

// "DATUM_TTMMJJ": day, month and two-digit year, "TT.MM.JJ".
class DatumTTMMJJVerifier : public IFeldtypVordefiniert {
 public:
  int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
