#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/values/LogicValue.h"

namespace dravelrules_51_0 {

class CheckCommand;
class IterationState;

// The context of the generated rules: each rule announces itself, reads
// through the built-ins and reports its findings here.
class MainValidatorController : public RuntimeController {
 public:
  // Kinds of findings: 0 Fehler, 1 Hinweis, any other value Info.
  enum ErgebnisArt : int { FEHLER = 0, HINWEIS = 1, INFO = 2 };

  MainValidatorController(IErgebnis& ergebnis, DataStore& dataStore, ValidationLogger& logger,
                          const ValidierungsModus& modus, const IMetaDataValidierung& metaDaten,
                          CheckCommand& command)
      : RuntimeController(ergebnis, dataStore, logger, modus, metaDaten), command(&command) {}

  // ergebnisArt: the rule's finding kind; null counts as Fehler.
  void beginRegel(std::string_view regelPfad, const int* ergebnisArt, bool keepFirstIndex);
  // The same for a path that outlives the run (a rule table's constant): kept
  // as the pointer, copied only when a finding or a log line needs it.
  void beginConstantRegel(const char* pfad, int art) {
    constantPfad_ = pfad;
    ergebnisArt = art;
    keepFirstIndex = false;
  }
  // One finding of the current rule at the state, its message's placeholders resolved.
  void addErgebnis(std::string_view feldName, const IterationState& state, std::string_view regelNummer,
                   std::string_view meldung);
  // The catch handler of every rule: one finding with the error's text.
  void handleRegelException(std::string_view feldName, const IterationState& state, std::string_view regelNummer,
                            const std::exception& fehler);
  void ruleNotEvaluated(const std::string& grund) override;
  void logRegelWirdGeprueft(const std::string& regelText);
  // LOGIC_TRUE or LOGIC_FALSE; ValidatorException when the condition is
  // missing or fails.
  LogicValue checkApplikationsbedingung(const std::string& name, const RtInternalIdentifier& identifier);
  // A formal error reported by a rule; the instance becomes faulty.
  void reportFormalError(const std::string& feldName, const IterationState& state, const std::string& key, int id);
  std::string getFormalFehlertext(const std::string& feldName, int id) const;

  const std::string& getRegelPfad() const;
  int getErgebnisArt() const { return ergebnisArt; }
  bool isKeepFirstIndex() const { return keepFirstIndex; }

  // Message placeholders.
  std::string resolveMessagePlaceholders(std::string_view meldung, const IterationState& state) const;
  std::string resolvePlaceholder(std::string_view token, const IterationState& state) const;
  std::string resolveIndexOffset(const std::string& token, int innermostIndex) const;
  std::string resolveIndexToken(const std::string& token, const IterationState& state) const;
  std::string resolveIndexFieldToken(const std::string& token, const IterationState& state,
                                     const std::string& feldName) const;
  std::string getIndexFieldValue(const std::string& feldName, const IterationState& state) const;
  std::string getDisplayValue(const RtInternalIdentifier& identifier) const;
  std::string stripPlaceholderToken(const std::string& token) const;

 private:
  void report(std::string_view feldName, const IterationState& state, std::string_view regelNummer,
              std::string&& meldung);
  // Appends the text of one token.
  void appendPlaceholder(std::string& out, std::string_view token, const IterationState& state) const;
  // Appends "$" + the host's text of the instance the reference names + "$".
  void appendFieldPlaceholder(std::string& out, std::string_view referenz, const IterationState& state) const;

  // The current path: constantPfad_ when set, else regelPfad.
  mutable const char* constantPfad_ = nullptr;
  mutable std::string regelPfad;
  bool keepFirstIndex = false;
  int ergebnisArt = FEHLER;
  CheckCommand* command;
};

}  // namespace dravelrules_51_0
