#pragma once

#include <cstdint>
#include <string>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/checks/IFormaleFehlerConstants.h"

namespace dravelrules_51_0 {

// Reads the texts of the built-in formal error-text catalogue.
class DefaultFehlerLookup : public IFeldtypVordefiniertFehlerIds, public IFormaleFehlerConstants {
 public:
  ~DefaultFehlerLookup() override = default;

  // Text of an error key and a predefined-type error id.
  virtual std::string getFehlertext(const std::string& errorKey, std::int32_t id) const;
  // Text of a RuntimeFormalErrorEnum value.
  virtual std::string getRuntimeFehlertext(std::int32_t id) const;

  // The process-wide instance.
  static const DefaultFehlerLookup& instance();
};

// Texts through the process-wide lookup; they hold the code placeholders
// ("$<fieldName>$", "<maxLength>", ...) that the caller substitutes.
std::string getFormalErrorText(std::int32_t id);
std::string getFormalErrorTextByKey(const std::string& errorKey, std::int32_t id);

}  // namespace dravelrules_51_0
