#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/data/DatenImpl.h"
#include "runtime/data/FieldReference.h"
#include "runtime/data/IterationState.h"
#include "runtime/execution/IValidatorIntern.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "tests/fixtures/TestDatenart.h"

namespace krv_test {

using dravelrules_51_0::FieldReference;
using dravelrules_51_0::IterationState;
using dravelrules_51_0::MainValidatorController;

inline const dravelrules_51_0::IMetaDataValidierung& testMeta() { return testDatenart().getMetaDataValidierung(); }

// Input values of a run.
struct Eingabe {
  dravelrules_51_0::DatenImpl daten;
  Eingabe& add(const std::string& name, std::vector<int> indices, const std::string& value, int first = -2) {
    daten.addWert(dravelrules_51_0::RtExternalIdentifier(name, std::move(indices), first), value);
    return *this;
  }
  std::string text(const std::string& name, std::vector<int> indices, int first = -2) const {
    return daten.toText(dravelrules_51_0::RtExternalIdentifier(name, std::move(indices), first));
  }
};

// A relative reference as the generated rules build it: leading index -2,
// one item per level; -1 takes the level from the state.
inline FieldReference ref(const std::string& name, std::vector<int> levels) {
  dravelrules_51_0::FieldReferenceBuilder b;
  b.setName(name).setRelative(true).setFirstIndex(-2);
  for (int level : levels) b.addIndex(level);
  return b.build();
}

// A rule of the hand-written rule set.
struct HandRegel {
  std::string pfad;
  int art;  // 0 Fehler, 1 Hinweis
  std::function<void(MainValidatorController&)> body;
};

// Stands in for the generated rule set: the Fehler rules, then the Hinweis
// rules, each announced with beginRegel; unknown rule kinds are refused as
// the generated set refuses them.
class HandValidator : public dravelrules_51_0::IValidatorIntern {
 public:
  std::vector<HandRegel> regeln;
  int initCalls = 0;

  void initRules(MainValidatorController&) override { ++initCalls; }
  void runRulesOfRegelart(MainValidatorController& c, const dravelrules_51_0::ValidierungsModus& m) override {
    switch (m.regelart) {
      case 0: run(c, 0); break;
      case 1: run(c, 1); break;
      case 2: break;
      case 3: run(c, 0); run(c, 1); break;
      default: throw std::runtime_error("Regelart " + std::to_string(m.regelart) + " wird nicht unterstuetzt.");
    }
  }

 private:
  void run(MainValidatorController& c, int art) {
    for (const HandRegel& r : regeln) {
      if (r.art != art) continue;
      c.beginRegel(r.pfad, &r.art, false);
      r.body(c);
    }
  }
};

// Rows of /Erkl/Pos as iteration states (-2, 1, row, 1).
inline IterationState posZeile(int row) { return IterationState({-2, 1, row, 1}, ""); }

}  // namespace krv_test
