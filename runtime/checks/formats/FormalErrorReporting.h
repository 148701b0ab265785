#pragma once

#include <string>

#include "runtime/checks/formats/FormalCheckContext.h"

namespace dravelrules_51_0 {

class RegexPattern;

// Every "<fieldName>" becomes the data interface's text of the identifier.
std::string replaceFieldName(const std::string& message, const IDaten& daten, const IIdentifier& identifier);

// Reports a formal error under the rule path "formalePruefung" unless silent;
// 2 when the key is "testIDNummer", else 1.
int reportFormalError(IErgebnis& ergebnis, const std::string& key, const IIdentifier& identifier,
                      const std::string& finishedMessage, bool silent);
// Replaces "<fieldName>" in the message first.
int reportFormalError(const std::string& key, const std::string& message, const FormalCheckContext& context);

// "$Feld.Wert$" becomes the value, "$Feld$" the identifier text between two "$".
std::string replaceFeldPlatzhalter(const std::string& message, const std::string& value, const IIdentifier& identifier,
                                   const IDaten& daten);
std::string replaceFeldPlatzhalter(const std::string& message, const FormalCheckContext& context);

// The warning that a pattern hit its match limits and counted as no match.
void logPatternLimitHit(ValidationLogger& logger);

// Whole-value match; a pattern that hits its match limits does not match and
// is logged as a warning.
bool matchesWholeValue(const RegexPattern& pattern, const std::string& value, ValidationLogger& logger);

}  // namespace dravelrules_51_0
