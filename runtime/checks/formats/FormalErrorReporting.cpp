/*
 * Finishes the message of a failed check and passes it to the result object. The context overload
 * fills in the field name and forwards to the overload that reports and picks the return code.
 * matchesWholeValue runs a pattern and logs when the match was cut short, so that such a mismatch
 * can be told from an ordinary one.
 */
#include "runtime/checks/formats/FormalErrorReporting.h"

#include "runtime/values/RegexMatcher.h"
#include "runtime/foundation/IDaten.h"
#include "runtime/foundation/IErgebnis.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/foundation/ValidationLogger.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

std::string replaceFieldName(const std::string& message, const IDaten& daten, const IIdentifier& identifier) {
  // Tested first so that the identifier is rendered only for messages that show it.
  if (message.find("<fieldName>") == std::string::npos) return message;
  return RtStringUtil::replaceAll(message, "<fieldName>", daten.toText(identifier));
}

int reportFormalError(IErgebnis& ergebnis, const std::string& key, const IIdentifier& identifier,
                      const std::string& finishedMessage, bool silent) {
  if (!silent) ergebnis.addFehler("formalePruefung", key, identifier, finishedMessage);
  // The code does not depend on silent: a silent caller learns of the failure from this value
  // alone.
  return key == "testIDNummer" ? 2 : 1;
}

int reportFormalError(const std::string& key, const std::string& message, const FormalCheckContext& context) {
  return reportFormalError(context.ergebnis, key, context.identifier,
                           replaceFieldName(message, context.daten, context.identifier), context.silent);
}

std::string replaceFeldPlatzhalter(const std::string& message, const std::string& value, const IIdentifier& identifier,
                                   const IDaten& daten) {
  std::string result = RtStringUtil::replaceAll(message, "$Feld.Wert$", value);
  if (result.find("$Feld$") != std::string::npos) {
    // The dollar signs are put back around the name: "$Feld$" with the identifier text "Ort"
    // becomes "$Ort$".
    result = RtStringUtil::replaceAll(result, "$Feld$", "$" + daten.toText(identifier) + "$");
  }
  return result;
}

std::string replaceFeldPlatzhalter(const std::string& message, const FormalCheckContext& context) {
  // valueText may overwrite the context's copy buffer, so don't hold on to an earlier text from
  // that buffer across this call.
  return replaceFeldPlatzhalter(message, context.valueText(), context.identifier, context.daten);
}

void logPatternLimitHit(ValidationLogger& logger) {
  if (wantsWarning(logger)) {
    logger.logWarning("Musterpruefung abgebrochen: Grenze der Rechenschritte erreicht; der Wert gilt als unpassend.");
  }
}

bool matchesWholeValue(const RegexPattern& pattern, const std::string& value, ValidationLogger& logger) {
  RegexMatcher matcher(pattern, value);
  if (matcher.matches()) return true;
  // Ask only after matches has run, because that call sets the flag.
  if (matcher.limitHit()) logPatternLimitHit(logger);
  return false;
}

}  // namespace dravelrules_51_0
