#pragma once

#include <string_view>

#include "runtime/values/RegexPattern.h"

namespace dravelrules_51_0 {

// The 13-digit federal form; groups 1 and 2 together are the tax-office number.
const RegexPattern& steuernummerMuster();
// Whether the whole value matches steuernummerMuster(): four ASCII digits, a
// "0", eight ASCII digits. Answered without the regular-expression library.
bool hatSteuernummerForm(std::string_view wert);

// The one text of every failed tax-number conversion.
inline constexpr const char* kSteuernummerKonvertierungsFehler =
    "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

}  // namespace dravelrules_51_0
