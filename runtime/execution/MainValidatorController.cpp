/*
 * Holds the current rule's path, finding kind and first-index setting, and turns what the rule
 * reports into findings in the result and lines in the log. beginRegel sets these three and later
 * calls read them, so a rule has to be begun before it reports. Findings and caught exceptions
 * both go through report once their text is resolved, while formal errors go through the check
 * command and also mark the instance as faulty. Application conditions are evaluated here too, and
 * one that is missing or throws ends in a ValidatorException.
 */
#include "runtime/execution/MainValidatorController.h"

#include <set>

#include "runtime/formal/CheckCommand.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/formats/FormalErrorReporting.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/data/IterationState.h"
#include "runtime/foundation/DravelRulesException.h"
#include "runtime/execution/IApplikationsBed.h"
#include "runtime/execution/MainValidatorControllerInstance.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

const char* const kAuswertungsFehler = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";
// Replaced by the field's input value in formal error texts: with input "12", "Wert
// $<fieldName>.Value$ falsch" becomes "Wert 12 falsch".
const char* const kWertPlatzhalter = "$<fieldName>.Value$";

}  // namespace

void MainValidatorController::beginRegel(std::string_view pfad, const int* art, bool keep) {
  // The constant path takes precedence wherever the path is read, so if it stayed set, this rule's
  // findings would carry the previous rule's path.
  constantPfad_ = nullptr;
  regelPfad.assign(pfad);
  ergebnisArt = art != nullptr ? *art : FEHLER;
  keepFirstIndex = keep;
}

// Copies a constant path into regelPfad on the first call and clears the pointer, so later calls
// return the string without copying again. The returned reference is to the member itself, so its
// text changes when another rule's path is stored; copy it to keep it longer.
const std::string& MainValidatorController::getRegelPfad() const {
  if (constantPfad_ != nullptr) {
    regelPfad.assign(constantPfad_);
    constantPfad_ = nullptr;
  }
  return regelPfad;
}

void MainValidatorController::addErgebnis(std::string_view feldName, const IterationState& state,
                                          std::string_view regelNummer, std::string_view meldung) {
  report(feldName, state, regelNummer, resolveMessagePlaceholders(meldung, state));
}

void MainValidatorController::handleRegelException(std::string_view feldName, const IterationState& state,
                                                   std::string_view regelNummer, const std::exception& fehler) {
  // Only the fixed text is resolved: a "$" in the error's text stays literal.
  report(feldName, state, regelNummer, resolveMessagePlaceholders(kAuswertungsFehler, state) + fehler.what());
}

void MainValidatorController::report(std::string_view feldName, const IterationState& state,
                                     std::string_view regelNummer, std::string&& meldung) {
  // Must stay alive to the end of the method: extern_ refers to storage inside it and is used by
  // both the finding and the log call.
  FindingInstance instance;
  const IIdentifier& extern_ = instance.atState(*dataStore, feldName, state, keepFirstIndex);
  // Reads the constant path as a view rather than through getRegelPfad, so reporting a finding
  // does not copy it.
  const std::string_view pfad = constantPfad_ != nullptr ? std::string_view(constantPfad_) : regelPfad;
  if (wantsDebug(*logger)) {
    logger->logDebug(ergebnisArt == FEHLER    ? "Fuege Fehler ein"
                     : ergebnisArt == HINWEIS ? "Fuege Hinweis ein"
                                              : "Fuege Info ein");
  }
  // The message is moved away here, so nothing after this call may read meldung.
  ergebnis->addFinding(ergebnisArt, pfad, regelNummer, extern_, std::move(meldung));
  logger->logRegelFeuert(pfad, extern_, *dataStore->getDaten());
}

void MainValidatorController::ruleNotEvaluated(const std::string& grund) {
  logger->logRegelNichtAusgewertet(getRegelPfad(), grund);
}

void MainValidatorController::logRegelWirdGeprueft(const std::string& regelText) {
  logger->logRegelWirdGeprueft(regelText);
}

LogicValue MainValidatorController::checkApplikationsbedingung(const std::string& name,
                                                               const RtInternalIdentifier& identifier) {
  const RtExternalIdentifier extern_ = dataStore->toExternalIdentifier(identifier);
  IApplikationsBed* bedingung = dataStore->getApplikationsBed(name);
  const std::string& pfad = getRegelPfad();
  const auto fail = [this](const std::string& meldung) {
    return ValidatorException(metaDaten->getAnwendung(), metaDaten->getAppVersion(), metaDaten->getDatenart(),
                              meldung);
  };
  if (bedingung == nullptr) {
    throw fail("Applikationsbedingung '" + name + "' für Regel '" + pfad + "' fehlt");
  }
  // Filled by whichever handler runs, so that known and unknown exceptions share the logging and
  // the throw below. The return inside the try leaves the method before that point.
  std::string meldung;
  try {
    std::set<RtExternalIdentifier> eigene;
    std::set<const IIdentifier*> fehlerhafte;
    // The faulty instances are collected anew for each evaluation, so the condition sees those
    // marked by rules that ran earlier.
    dataStore->collectFaultyIdentifiers(fehlerhafte);
    return bedingung->evaluate(*dataStore->getDaten(), extern_, eigene, fehlerhafte, logger->getLogger())
               ? LOGIC_TRUE
               : LOGIC_FALSE;
  } catch (const std::exception& e) {
    meldung = "Applikationsbedingung '" + name + "' in Regel '" + pfad + "' wirft Exception: '" + e.what() + "'.";
  } catch (...) {
    meldung = "Applikationsbedingung '" + name + "' in Regel '" + pfad + "' wirft unbekannte Exception";
  }
  if (wantsError(*logger)) {
    logger->logError(meldung);
  }
  throw fail(meldung);
}

std::string MainValidatorController::getFormalFehlertext(const std::string& feldName, int id) const {
  // Only id 85 has a text that depends on the field; for any other id feldName is ignored.
  return id == 85 ? metaDaten->getPflichtfeldFehlertext(feldName) : getFormalErrorText(id);
}

void MainValidatorController::reportFormalError(const std::string& feldName, const IterationState& state,
                                                const std::string& key, int id) {
  // Both forms of the identifier are needed: the store reads the input value and marks the
  // instance by the internal one, while the error and its placeholders use the external one. The
  // rule path and finding kind play no part here.
  const RtInternalIdentifier intern = identifierFromState(feldName, state);
  const RtExternalIdentifier extern_ = dataStore->toExternalIdentifier(intern);
  const std::string wert(dataStore->getInputValue(intern));
  const IDaten& daten = *dataStore->getDaten();
  const std::string text = replaceFeldPlatzhalter(
      RtStringUtil::replaceAll(getFormalFehlertext(feldName, id), kWertPlatzhalter, wert), wert, extern_, daten);
  command->addFormalError(*ergebnis, extern_, key, text);
  dataStore->markFaulty(intern);
}

}  // namespace dravelrules_51_0
