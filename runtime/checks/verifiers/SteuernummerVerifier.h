#pragma once

#include <map>
#include <mutex>
#include <string>

#include "runtime/values/RegexPattern.h"
#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

class IFormatierung;

// Predefined type "Steuernummer": the 13-digit federal form, converted from
// and to the display form of its federal state ("93/815/08153@28").
class SteuernummerVerifier : public IFeldtypVordefiniert {
 public:
  static const SteuernummerVerifier& getInstance();

  // 0, or 1001 to 1005.
  std::int32_t verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const override;
  // Conversion failures come back in the error text. Throws std::runtime_error
  // without definition data.
  KonvertierungsErgebnis convertFromDisplay(const std::string& wert,
                                            const IDefdatenSteuernummer* definitionen) const override;
  KonvertierungsErgebnis convertToDisplay(const std::string& wert,
                                          const IDefdatenSteuernummer* definitionen) const override;

  // The compiled display pattern of a state's layout; compiled once per
  // distinct pattern text.
  const RegexPattern& getAnzeigeMuster(const IFormatierung& formatierung) const;

 private:
  mutable std::mutex anzeigeMusterMutex_;
  mutable std::map<std::string, RegexPattern> anzeigeMuster_;
};

}  // namespace dravelrules_51_0
