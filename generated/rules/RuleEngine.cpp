/*
 * Builds the message naming the refused regelart and throws it as a std::runtime_error.
 */
#include "generated/rules/RuleEngine.h"

namespace olva_q71_2022::rules {

void refuseRegelart(int regelart) {
  std::ostringstream text;
  text << "Regelart " << regelart << " wird nicht unterstuetzt.";
  throw std::runtime_error(text.str());
}

}  // namespace olva_q71_2022::rules
