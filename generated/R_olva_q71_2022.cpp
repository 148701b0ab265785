/*
 * Wraps the controller in a new StoreRuleContext for each call and lets the engine run the rules
 * of modus.regelart on it.
 */
#include "generated/R_olva_q71_2022.h"

namespace olva_q71_2022 {

void R_olva_q71_2022::runRulesOfRegelart(dravelrules_51_0::MainValidatorController& context,
                                         const dravelrules_51_0::ValidierungsModus& modus) {
  rules::StoreRuleContext ctx(context);
  engine_.runRulesOfRegelart(ctx, modus.regelart);
}

}  // namespace olva_q71_2022
