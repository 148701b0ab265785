#pragma once

#include "runtime/values/KRVRationalNumber.h"

// Rounding and magnitude of a number as the generated rules call them.
namespace dravelrules_51_0 {

// Half away from zero, towards plus infinity, towards minus infinity.
inline KRVRationalNumber runden(const KRVRationalNumber& n, int places) { return n.round(places); }
inline KRVRationalNumber aufrunden(const KRVRationalNumber& n, int places) { return n.roundUp(places); }
inline KRVRationalNumber abrunden(const KRVRationalNumber& n, int places) { return n.roundDown(places); }
inline KRVRationalNumber betrag(const KRVRationalNumber& n) { return n.abs(); }

}  // namespace dravelrules_51_0
