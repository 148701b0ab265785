#pragma once

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// Predefined type "EinheitswertAktenzeichen": the file number of a unit-value
// assessment. Internal form: tax office, kind digit, the remaining digits with
// a check digit last; display form: digits with optional separators, "@" and
// the state abbreviation ("123-456-7890-123-123-4@BY").
class EWAzVerifier : public IFeldtypVordefiniert {
 public:
  static const EWAzVerifier& getInstance();

  // 0, 1601 (form), 1602 (tax office), 1603 (check digit) or 1606 (kind
  // digit). All three operations throw std::runtime_error without definition data.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
  KonvertierungsErgebnis convertFromDisplay(const std::string& wert,
                                            const IDefdatenSteuernummer* definitionen) const override;
  KonvertierungsErgebnis convertToDisplay(const std::string& wert,
                                          const IDefdatenSteuernummer* definitionen) const override;
};

}  // namespace dravelrules_51_0
