/*
 * Matches the address against one pattern, then looks up the last domain label in the set of
 * top-level domains. Both failures give the same error code.
 */
#include "runtime/checks/verifiers/EMailVerifier.h"

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/checks/verifiers/TopLevelDomains.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

int32_t EMailVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster(
      "[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)"
      "(?:\\.([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))*");
  constexpr int32_t kUngueltig = IFeldtypVordefiniertFehlerIds::EMAIL_UNGUELTIG;
  RegexMatcher matcher(muster, wert);
  if (!matcher.matches()) return kUngueltig;
  std::string label = matcher.getGroup(2);  // the last label after a dot
  // A domain without a dot is itself treated as the top-level domain.
  if (label.empty()) label = matcher.getGroup(1);
  // Lower-casing makes .DE and .de equal for the lookup.
  return getTopLevelDomains().count(RtStringUtil::toLower(label)) ? 0 : kUngueltig;
}

}  // namespace dravelrules_51_0
