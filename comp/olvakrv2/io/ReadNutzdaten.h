#pragma once

#include <cstdint>
#include <string>

#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "host/iface/HostObjects.h"
#include "host/iface/TransferData.h"
#include "runtime/foundation/IXMLReader.h"

namespace olva::krv2 {

// Reads the transfer document of the request into a new block list, which
// the transfer then owns; reader may be null. 0 or a result code.
std::int32_t readNutzdaten(plugin2::iface::IHostHandle* host, plugin2::iface::ITransferData& transfer,
                           const dravelrules_51_0::IXMLReader* reader);

// Reads one kXML payload (block number counted from 1) into the block.
std::int32_t readXml(plugin2::iface::IHostHandle* host, const std::string& payload, int blockNumber,
                     const dravelrules_51_0::IXMLReader& reader, KRVErklDaten& block);

}  // namespace olva::krv2
