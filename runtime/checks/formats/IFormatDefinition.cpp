/*
 * Gives formats without a conversion of their own the default one, which ignores direction and
 * settings alike.
 */
#include "runtime/checks/formats/IFormatDefinition.h"

namespace dravelrules_51_0 {

void IFormatDefinition::convert(std::string& out, const std::string& value, const DarstellungsInformation& /*darstellung*/,
                                bool /*toDisplay*/, const IDefdatenSteuernummer* /*steuernummerDefinition*/) const {
  out = value;
}

}  // namespace dravelrules_51_0
