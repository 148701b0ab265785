#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/checks/ustidnr/IUstIdNrValidator.h"

namespace dravelrules_51_0 {

class DeutschlandValidator;

// Process-wide table of the VAT-id validators by two-letter country prefix.
// Built on first use; read-only afterwards.
class UstIdNrValidatorRegistry {
 public:
  static const UstIdNrValidatorRegistry& getInstance();

  // The validator registered under exactly that code (case-sensitive), or null.
  const IUstIdNrValidator* getValidator(const std::string& laendercode) const;

  // The German validator that also accepts a leading zero; never null.
  const IUstIdNrValidator& getDeutschlandValidator() const;

  UstIdNrValidatorRegistry(const UstIdNrValidatorRegistry&) = delete;
  UstIdNrValidatorRegistry& operator=(const UstIdNrValidatorRegistry&) = delete;
  ~UstIdNrValidatorRegistry();

 private:
  UstIdNrValidatorRegistry();
  void registerCountryValidators();

  std::map<std::string, std::unique_ptr<IUstIdNrValidator>> validatoren_;
  std::unique_ptr<DeutschlandValidator> deutschlandMitFuehrenderNull_;
};

}  // namespace dravelrules_51_0
