/*
 * Asks the host's definition data about the abbreviation and turns a refusal into error id 801;
 * the null test must precede that call.
 */
#include "runtime/checks/verifiers/LaenderkuerzelVerifier.h"

#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"

namespace dravelrules_51_0 {

int32_t LaenderkuerzelVerifier::verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const {
  if (definitionen == nullptr) return 0;
  return definitionen->isGueltigesLaenderkuerzel(wert) ? 0 : 801;
}

}  // namespace dravelrules_51_0
