#pragma once

#include "comp/olvakrv2/adapters/ErgebnisMeta.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace olva::krv2 {

// What the result adapter needs of the meta data, read once: whether fields
// are named by path, the form line numbers by path and by name, and the
// container tree with its index fields.
ErgebnisMeta ergebnisMetaOf(const dravelrules_51_0::IMetaDatenartVZApp& meta);

}  // namespace olva::krv2
