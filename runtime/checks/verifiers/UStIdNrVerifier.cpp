/*
 * Checks VAT identification numbers, either with a country prefix or as the nine German digits
 * alone, and ends with the validator registered for the country. The first failing test decides
 * the error id, so the order of the tests is part of the result.
 */
#include "runtime/checks/verifiers/UStIdNrVerifier.h"

#include "runtime/checks/ustidnr/UstIdNrValidatorRegistry.h"
#include "runtime/checks/verifiers/MusterVergleich.h"

namespace dravelrules_51_0 {

int32_t UStIdNrVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern form("[A-Z]{2}[a-zA-Z0-9\\+\\*]*");
  static const RegexPattern ohneSonderzeichen("[A-Z]{2}[a-zA-Z0-9]*");
  if (!passtGanz(form, wert)) return 901;
  const std::string prefix = wert.substr(0, 2);
  const std::string rest = wert.substr(2);
  if (prefix == "DE") {
    if (rest.size() != 9) return 902;
  } else if (rest.size() < 5) {
    return 903;
  } else if (rest.size() > 12) {
    return 904;
  }
  const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator(prefix);
  if (prefix != "NL" && !passtGanz(ohneSonderzeichen, wert)) return 905;  // "+" and "*" occur in Dutch numbers only
  // A country without a validator gets the same id as a number its validator rejects.
  if (validator == nullptr || !validator->isValid(rest)) return 905;
  return 0;
}

int32_t DeutscheUStIdNrVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern form("[1-9]{1}[0-9]{8}");
  // "12345" ends here with 1101, while "012345678" has the right length and gets 1102 for its
  // leading zero.
  if (wert.size() != 9) return 1101;
  if (!passtGanz(form, wert)) return 1102;
  const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator("DE");
  return validator != nullptr && validator->isValid(wert) ? 0 : 1103;
}

}  // namespace dravelrules_51_0
