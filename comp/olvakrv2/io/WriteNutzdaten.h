#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "comp/olvakrv2/data/KRVDaten.h"
#include "host/iface/HostObjects.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/foundation/IXMLWriter.h"
#include "util/xml/XmlStreamWriter.h"

namespace olva::krv2 {

// The namespace of the transfer document.
const std::string& getDravelXmlNamespace();

// The kXML writer of the meta data, or null.
const dravelrules_51_0::IXMLWriter* getXMLWriter(const dravelrules_51_0::IMetaDatenartVZApp& meta);

// Writes a Nutzdatenblock element per block into output (emptied first).
// 0 or a result code; on a failure output holds the blocks written so far.
std::int32_t writeNutzdatenXml(plugin2::iface::IHostHandle* host, const dravelrules_51_0::IMetaDatenartVZApp& meta,
                               const KRVNutzdatenListe* list, std::string& output);

std::int32_t writeNutzdatenblock(plugin2::iface::IHostHandle* host, const dravelrules_51_0::IXMLWriter& writer,
                                 const KRVDaten& block, std::string& output,
                                 const dravelrules_51_0::XMLWriterModus& modus,
                                 const std::map<std::string, std::string>& zusatzDaten);

void writeNutzdatenHeader(const KRVDaten& block, util::xml::XmlStreamWriter& writer);

}  // namespace olva::krv2
