#pragma once

#include <string>

#include "runtime/checks/verifiers/IPruefziffernverfahrenDefinition.h"

namespace dravelrules_51_0 {

// Whether the check digit (position 12) of a 13-digit tax number fits the
// host's check-digit method. An unknown method name is invalid. Throws
// std::runtime_error for a weight list that does not hold 12 entries and
// std::domain_error("Parameter ist negativ.") for a negative intermediate
// value of "2er-Verfahren".
bool isPruefzifferGueltig(const std::string& steuernummer, const IPruefziffernverfahrenDefinition& verfahren);

}  // namespace dravelrules_51_0
