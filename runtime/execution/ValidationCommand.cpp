/*
 * Runs the formal check and then, if the mode allows, the rules. The data store is pointed at
 * conditions and data first, because checkFormal takes its data from there and the rules' context
 * is built on the same store. continueAfterFormalCheck has to come after checkFormal, as it judges
 * by the results and counter that check leaves.
 */
#include "runtime/execution/ValidationCommand.h"

#include <string>

#include "runtime/execution/IValidatorIntern.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/execution/MainValidatorController.h"

namespace dravelrules_51_0 {

namespace {

// Logged at the start of every rule phase: made once, not per run.
const std::string& startOfRulesText() {
  static const std::string text("Starte alleRegeln");
  return text;
}

}  // namespace

void ValidationCommand::execute(IDaten& daten, const Applikationsbedingungen& bedingungen, IErgebnis& ergebnis) {
  const std::int64_t start = logger_.startTimer();
  // The caller's conditions are looked up in place while the checks run.
  struct Forget {
    DataStore& store;
    // Runs on an exception too, so the store is told to forget the caller's map before execute is
    // left.
    ~Forget() { store.forgetApplikationsBedingungen(); }
  } forget{dataStore_};
  dataStore_.referToApplikationsBedingungen(bedingungen);
  dataStore_.setDaten(&daten);
  runChecks(ergebnis);
  if (logger_.getLogger().isTraceEnabled()) {
    logger_.logDuration("Die Validierung der neuen Schnittstelle benoetigt ", start);
  }
}

void ValidationCommand::runChecks(IErgebnis& ergebnis) {
  checkFormal(ergebnis);
  if (!continueAfterFormalCheck(ergebnis)) {
    return;
  }
  MainValidatorController context(ergebnis, dataStore_, logger_, modus_, *meta_, *this);
  logger_.getLogger().logInfo(startOfRulesText());
  regeln_->initRules(context);
  regeln_->runRulesOfRegelart(context, modus_);
}

bool ValidationCommand::continueAfterFormalCheck(IErgebnis& ergebnis) {
  ILogger& logger = logger_.getLogger();
  switch (modus_.formalePruefungModus) {
    case 0:
      if (wantsInfo(logger)) {
        logger.logInfo("Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
      }
      return false;
    case 1:
      // testIdZaehler_ counts values whose check answered 2, and that many results are tolerated:
      // with 2 counted, 2 results let the rules run and a third ends the validation.
      if (ergebnis.getAnzahl() > testIdZaehler_) {
        if (wantsInfo(logger)) {
          logger.logInfo("Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung");
        }
        return false;
      }
      return true;
    default:
      return true;
  }
}

}  // namespace dravelrules_51_0
