#pragma once

#include <memory>

#include "runtime/data/DataStore.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/ValidationCommand.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/runtime/execution/RunFixture.h"

namespace krv_test {

// A rule context over the formally checked input, as a rule sees it.
struct ControllerRun {
  Eingabe eingabe;
  dravelrules_51_0::ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  HandValidator regeln;
  dravelrules_51_0::ValidierungsModus modus;
  std::unique_ptr<dravelrules_51_0::ValidationCommand> command;
  std::unique_ptr<MainValidatorController> context;

  // Runs the formal check; the findings it reports are cleared.
  MainValidatorController& start(dravelrules_51_0::IErgebnis* sink = nullptr) {
    command = std::make_unique<dravelrules_51_0::ValidationCommand>(regeln, modus, testMeta(), logger);
    command->getDataStore().setDaten(&eingabe.daten);
    dravelrules_51_0::ErgebnisFacade formal;
    command->checkFormal(formal);
    context = std::make_unique<MainValidatorController>(sink != nullptr ? *sink : ergebnis, command->getDataStore(),
                                                        command->getValidationLogger(), command->getModus(),
                                                        testMeta(), *command);
    return *context;
  }
};

}  // namespace krv_test
