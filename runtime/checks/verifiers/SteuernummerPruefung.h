#pragma once

#include <cstdint>
#include <string>

#include "runtime/values/RegexPattern.h"
#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"

namespace dravelrules_51_0 {

// The check of a 13-digit tax number against the host's rules for its state,
// shared by the tax-number and unit-value file-number verifiers: 0, or 1001
// (pattern), 1002 (tax office or state), 1003 (district), 1004 (negative
// pattern), 1005 (check digit). With no definition data every value passes.
// nummernMuster names the tax office in its groups 1 and 2 when it has them.
std::int32_t pruefeSteuernummer(const std::string& wert, const IDefdatenSteuernummer* definitionen,
                                const RegexPattern& nummernMuster, bool finanzamtGueltig);

}  // namespace dravelrules_51_0
