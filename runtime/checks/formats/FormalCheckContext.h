#pragma once

#include <string>
#include <string_view>

namespace dravelrules_51_0 {

class DarstellungsInformation;
class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class ValidationLogger;

// What the check of one value of one field instance receives.
struct FormalCheckContext {
  std::string_view value;
  const IIdentifier& identifier;
  IErgebnis& ergebnis;
  // When set, a failing check reports nothing and only returns its code.
  bool silent;
  const DarstellungsInformation& darstellung;
  // Tax-number definition data of the run; may be null.
  const IDefdatenSteuernummer* steuernummerDefinition;
  ValidationLogger& logger;
  // Renders the identifier for messages.
  const IDaten& daten;
  // The value's length in UTF-8 characters when the caller counted it (a
  // value without "\r"); -1 otherwise.
  int utf8Length = -1;
  // Set when the caller found neither "\r" nor "\n" in the value.
  bool ohneZeilenende = false;
  // For the checks that need the value as a std::string (valueText): the
  // caller's string that value views, or else a buffer it is copied into.
  const std::string* valueString = nullptr;
  std::string* copyBuffer = nullptr;

  const std::string& valueText() const {
    if (valueString != nullptr) return *valueString;
    copyBuffer->assign(value.data(), value.size());
    return *copyBuffer;
  }
};

}  // namespace dravelrules_51_0
