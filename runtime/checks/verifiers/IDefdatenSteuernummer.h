#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/checks/verifiers/IFormatierung.h"
#include "runtime/checks/verifiers/IPruefziffernverfahrenDefinition.h"

namespace dravelrules_51_0 {

// Definition data of German tax numbers, supplied by the host through the
// validation mode. Returned references stay valid until the next call of the
// same operation on the same object.
class IDefdatenSteuernummer {
 public:
  // One negative pattern: the pattern text and a second text that is not read.
  using Negativmuster = std::pair<std::string, std::string>;

  virtual ~IDefdatenSteuernummer() = default;

  virtual const IFormatierung& getFormatierung(int32_t landesPrefix) const = 0;
  virtual bool isGueltigeBundesfinanzamtsnummer(int32_t finanzamtsnummer) const = 0;
  virtual const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(int32_t landesPrefix,
                                                                          int32_t finanzamtsnummer,
                                                                          int32_t bezirksnummer) const = 0;
  // Passed on to the host; the verifiers do not call it.
  virtual void getLandeskuerzel(std::string& kuerzel, int32_t landesPrefix) const = 0;
  virtual const std::vector<Negativmuster>& getNegativmuster(int32_t landesPrefix) const = 0;
  virtual bool isGueltigesLaenderkuerzel(const std::string& kuerzel) const = 0;
  virtual bool isGueltigeEWAzFinanzamtsnummer(int32_t nummer) const = 0;
};

}  // namespace dravelrules_51_0
