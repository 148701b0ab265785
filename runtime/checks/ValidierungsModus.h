#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/checks/DarstellungsOptionen.h"

namespace dravelrules_51_0 {

class IDefdatenSteuernummer;

// How one validation run proceeds.
class ValidierungsModus {
 public:
  // Reference time: the current time in German local time.
  ValidierungsModus();
  ValidierungsModus(const ValidierungsModus&) = default;
  ValidierungsModus& operator=(const ValidierungsModus&) = default;
  virtual ~ValidierungsModus() = default;

  // The host's tax-number definition data; not owned, may be null.
  const IDefdatenSteuernummer* steuernummerDefinition = nullptr;
  DarstellungsOptionen darstellungsOptionen;
  // After the formal check: 0 stop; 1 run the rules only when it left no
  // counted finding; any other value always run them.
  int formalePruefungModus = 2;
  // 0 Fehler rules, 1 Hinweis rules, 2 none, 3 all.
  int regelart = 3;
  // The run's notion of now.
  boost::posix_time::ptime referenzZeit;
};

}  // namespace dravelrules_51_0
