#pragma once

#include <string_view>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"
#include "runtime/values/RationalNumber.h"

namespace dravelrules_51_0 {

// What the controller's getNumber makes of a field instance: its stored text
// (empty when none is stored) read with the field's format; an instance that
// is not usable reads as absent.
inline KRVRationalNumber storedNumber(bool usable, std::string_view text, const IFormatDefinition* format) {
  if (usable && !text.empty()) return KRVRationalNumber(RationalNumber(text), false, false, false, false);
  return KRVRationalNumber(usable ? KRVString::emptyString() : KRVString::absentString(), format);
}

}  // namespace dravelrules_51_0
