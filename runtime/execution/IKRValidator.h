#pragma once

#include <map>
#include <string>

#include <boost/any.hpp>

#include "runtime/foundation/IDaten.h"
#include "runtime/execution/IApplikationsBed.h"
#include "runtime/foundation/IErgebnis.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace dravelrules_51_0 {

// The validator of one data kind as its callers see it.
class IKRValidator {
 public:
  using Applikationsbedingungen = std::map<std::string, IApplikationsBed*>;

  virtual ~IKRValidator() {}
  // Formal check, then the rules of the mode's rule kind; findings go to
  // result, failures leave as exceptions. logger must not be null.
  virtual void checkAll(IDaten* data, const Applikationsbedingungen& applikationsbedingungen, IErgebnis* result,
                        ValidierungsModus* mode, ILogger* logger) = 0;
  // Not owned by the caller.
  virtual const IMetaDatenartVZApp* getMetaDatenartVZApp() = 0;
  virtual boost::any getProperty(const std::string& key) const = 0;
};

}  // namespace dravelrules_51_0
