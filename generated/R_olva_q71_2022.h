#pragma once

#include "generated/Meta_olva_q71_2022.h"
#include "generated/rules/RuleEngine.h"
#include "generated/rules/StoreRuleContext.h"
#include "runtime/execution/IValidatorIntern.h"

namespace olva_q71_2022 {

// The rule set of the form: the rule table run by the rule engine in the
// order of its run lists. Holds no state of a run.
class R_olva_q71_2022 : public dravelrules_51_0::IValidatorIntern {
 public:
  // The meta object is not owned.
  explicit R_olva_q71_2022(const Meta_olva_q71_2022* meta) : meta_(meta) {}
  ~R_olva_q71_2022() override { meta_ = nullptr; }

  void initRules(dravelrules_51_0::MainValidatorController&) override {}
  void runRulesOfRegelart(dravelrules_51_0::MainValidatorController& context,
                          const dravelrules_51_0::ValidierungsModus& modus) override;

 private:
  const Meta_olva_q71_2022* meta_;
  rules::RuleEngine<rules::StoreRuleContext> engine_;
};

}  // namespace olva_q71_2022
