#pragma once

#include <set>

#include "runtime/foundation/IDaten.h"
#include "runtime/foundation/IIdentifier.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/foundation/ILogger.h"

namespace dravelrules_51_0 {

// A named application condition, implemented by the caller.
class IApplikationsBed {
 public:
  // identifier: the field instance asked about; eigene: a set for the
  // condition's own use; fehlerhafte: the formally faulty instances.
  virtual bool evaluate(const IDaten& daten, const IIdentifier& identifier, std::set<RtExternalIdentifier>& eigene,
                        const std::set<const IIdentifier*>& fehlerhafte, ILogger& logger) = 0;
  virtual ~IApplikationsBed() = default;
};

}  // namespace dravelrules_51_0
