#pragma once

namespace dravelrules_51_0 {

class MainValidatorController;
class ValidierungsModus;

// The rule set a validation run drives.
class IValidatorIntern {
 public:
  virtual ~IValidatorIntern() = default;
  // Called once per run before the rules.
  virtual void initRules(MainValidatorController& context) = 0;
  // Runs the rules of the mode's regelart; an unknown regelart throws
  // std::runtime_error "Regelart <n> wird nicht unterstuetzt.".
  virtual void runRulesOfRegelart(MainValidatorController& context, const ValidierungsModus& modus) = 0;
};

}  // namespace dravelrules_51_0
