/*
 * Provides a rule context over data checked with tables in which one field has another format. A
 * test constructs a run with a field path and a format, adds values to its input and then calls
 * start, which runs the formal check and returns the context. Formal findings go to one facade,
 * while the context receives another.
 */
#pragma once

#include <memory>

#include "runtime/data/DataStore.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/ValidationCommand.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/execution/RunFixture.h"

namespace krv_test {

// A rule context over the formally checked input of a variant of the test
// data kind (one of its fields given another format).
struct VariantArt {
  // Has to stay declared before app: members are initialised in declaration order, and app is
  // built from these tables.
  TestTabellen tabellen;
  dravelrules_51_0::MetaDatenartVZApp app;

  template <class FormatParameter>
  VariantArt(const char* pfad, const FormatParameter& format, const dravelrules_51_0::ITableCache* cache)
      : tabellen(withFormat(pfad, format)), app(tabellen.build(cache)) {
    app.getMetaDataValidierung().setZulaessigeZeichen(
        dravelrules_51_0::ZulaessigeZeichen(testZulaessigeZeichen().begin(), testZulaessigeZeichen().end()));
    app.getMetaDataValidierung().setZulaessigeZeichenfolgen(dravelrules_51_0::TrieNode());
  }

  template <class FormatParameter>
  static TestTabellen withFormat(const char* pfad, const FormatParameter& format) {
    TestTabellen t;
    // Type and parameters are both taken from FormatParameter, so the two entries of the field
    // cannot contradict each other.
    t.feld(pfad).formatTyp = FormatParameter::formatTyp;
    t.feld(pfad).formatParameter = &format;
    return t;
  }
};

struct VariantRun {
  VariantArt art;
  Eingabe eingabe;
  dravelrules_51_0::ErgebnisFacade formal;
  dravelrules_51_0::ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  HandValidator regeln;
  // Members are destroyed in reverse order, so the context goes before the command whose store and
  // logger it was given, and both go before the input and the tables.
  std::unique_ptr<dravelrules_51_0::ValidationCommand> command;
  std::unique_ptr<MainValidatorController> context;

  // The format must outlive the run.
  template <class FormatParameter>
  VariantRun(const char* pfad, const FormatParameter& format, const dravelrules_51_0::ITableCache* cache = nullptr)
      : art(pfad, format, cache) {}

  const dravelrules_51_0::IMetaDataValidierung& meta() const { return art.app.getMetaDataValidierung(); }

  // Runs the formal check; its findings stay in `formal`.
  MainValidatorController& start() {
    command = std::make_unique<dravelrules_51_0::ValidationCommand>(regeln, dravelrules_51_0::ValidierungsModus(),
                                                                    meta(), logger);
    // The command works on the run's own input, so values must be added before start for the
    // formal check to see them.
    command->getDataStore().setDaten(&eingabe.daten);
    command->checkFormal(formal);
    context = std::make_unique<MainValidatorController>(ergebnis, command->getDataStore(),
                                                        command->getValidationLogger(), command->getModus(), meta(),
                                                        *command);
    return *context;
  }
};

}  // namespace krv_test
