#pragma once
// The two validator exports of the plug-in of this data kind: each named once,
// by its decorated name, and typed by its declaration.

#include "generated/KRValidator_olva_q71_2022.h"

namespace olva::subhost {

// The namespace of the validator: "olva_" + data kind + "_" + year, in lower case.
inline constexpr char kValidatorNamespace[] = "olva_q71_2022";

// olva_q71_2022::ErzeugeKRValidator_olva_q71_2022()
inline constexpr char kErzeugeKRValidatorSymbol[] = "_ZN13olva_q71_202232ErzeugeKRValidator_olva_q71_2022Ev";
using ErzeugeKRValidator = decltype(&olva_q71_2022::ErzeugeKRValidator_olva_q71_2022);

// olva_q71_2022::ReleaseKRValidator_olva_q71_2022(olva_q71_2022::KRValidator_olva_q71_2022 const*)
inline constexpr char kReleaseKRValidatorSymbol[] =
    "_ZN13olva_q71_202232ReleaseKRValidator_olva_q71_2022EPKNS_25KRValidator_olva_q71_2022E";
using ReleaseKRValidator = decltype(&olva_q71_2022::ReleaseKRValidator_olva_q71_2022);

using Validator = olva_q71_2022::KRValidator_olva_q71_2022;

}  // namespace olva::subhost
