#pragma once

#include "host/iface/Services.h"
#include "runtime/execution/IKRValidator.h"

namespace olva::ustq71 {

// The information map registered with every service: label, branch and data
// kind from the validator's properties (each only when it holds a non-empty
// text), the tax year or the application version, and the runtime version.
plugin2::iface::InformationMap pluginInformation(const dravelrules_51_0::IKRValidator& validator);

// The print template entry added before the data-processing service is
// registered: name "*" version.
void addDruckvorlageInformation(plugin2::iface::InformationMap& information);

}  // namespace olva::ustq71
