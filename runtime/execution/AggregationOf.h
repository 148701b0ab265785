#pragma once

#include <set>
#include <vector>

#include "runtime/values/KRVDate.h"
#include "runtime/values/KRVRationalNumber.h"

// Folds of given values, outside any iteration.
namespace dravelrules_51_0 {

// An empty set gives 0 without flags.
KRVRationalNumber maxWertOf(const std::set<KRVRationalNumber>& values);
KRVRationalNumber minWertOf(const std::set<KRVRationalNumber>& values);
// An empty sequence gives the unset date.
KRVDate maxDatumOf(const std::vector<KRVDate>& values);
KRVDate minDatumOf(const std::vector<KRVDate>& values);

}  // namespace dravelrules_51_0
