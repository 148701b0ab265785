#pragma once

#include <map>
#include <string>

#include "runtime/formal/CheckCommand.h"
#include "runtime/execution/IApplikationsBed.h"

namespace dravelrules_51_0 {

// One validation run: the formal check of every value, then, as the mode
// allows, the rule set over what passed.
class ValidationCommand : public CheckCommand {
 public:
  using Applikationsbedingungen = std::map<std::string, IApplikationsBed*>;

  ValidationCommand(IValidatorIntern& regeln, const ValidierungsModus& modus, const IMetaDataValidierung& meta,
                    ILogger& logger)
      : CheckCommand(&regeln, modus, meta, logger) {}

  // Exceptions pass to the caller.
  void execute(IDaten& daten, const Applikationsbedingungen& bedingungen, IErgebnis& ergebnis);
  void runChecks(IErgebnis& ergebnis);
  bool continueAfterFormalCheck(IErgebnis& ergebnis);
};

}  // namespace dravelrules_51_0
