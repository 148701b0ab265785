#pragma once

#include "comp/olvakrv2/data/KRVDaten.h"
#include "host/iface/TransferData.h"

namespace olva::krv2 {

// The transfer's block list; null, with the inconsistent-state line logged,
// when the transfer holds none of the frame's lists.
KRVNutzdatenListe* nutzdatenOf(const plugin2::iface::ITransferData& transfer);

}  // namespace olva::krv2
