#pragma once

#include <cstdint>
#include <string>

#include "runtime/checks/verifiers/KonvertierungsErgebnis.h"

namespace dravelrules_51_0 {

class IDefdatenSteuernummer;

// Verifier of one predefined field type; one process-wide instance per type.
// Verifiers never throw for bad values: they answer an error id.
class IFeldtypVordefiniert {
 public:
  virtual ~IFeldtypVordefiniert() = default;

  // 0 when the value is valid, else the type's error id. definitionen may be null.
  virtual int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const = 0;

  // Display form to internal form. Most types have one form only: the value
  // comes back unchanged with an empty error text.
  virtual KonvertierungsErgebnis convertFromDisplay(const std::string& wert,
                                                    const IDefdatenSteuernummer* /*definitionen*/) const {
    return {wert, {}};
  }

  // Internal form to display form; identity unless a type overrides it.
  virtual KonvertierungsErgebnis convertToDisplay(const std::string& wert,
                                                  const IDefdatenSteuernummer* /*definitionen*/) const {
    return {wert, {}};
  }
};

}  // namespace dravelrules_51_0
