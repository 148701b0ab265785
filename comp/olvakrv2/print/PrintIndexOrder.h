#pragma once

#include "comp/olvakrv2/data/KRVDaten.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace olva::krv2 {

// Prepares a block for print: repetitions of a repeated container that has
// an index field get the index field's default where they carry no value,
// and are renumbered by the rank of their index-field value (enumeration
// order, integer order for "Zahl", else byte order). A value without rank
// keeps the index it had; a "Zahl" value that is no integer ranks after the
// integers, in byte order.
void ordneWiederholungenNachIndexfeld(KRVDaten& block, const dravelrules_51_0::IMetaDatenartVZApp& meta);

}  // namespace olva::krv2
