#pragma once

#include "runtime/execution/IKRValidator.h"

namespace olva::ustq71 {

// The process-wide validator of the data kind, made on first use. Throws
// when it cannot be made; the next call tries again.
dravelrules_51_0::IKRValidator& getValidatorInstance();

}  // namespace olva::ustq71
