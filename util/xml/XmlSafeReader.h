#pragma once

#include <memory>

#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace olva::util::xml {

// A SAX2 reader that loads no external DTD, resolves no default entities,
// limits entity expansion through the security manager (which must outlive
// it), calculates source offsets and refuses every DOCTYPE declaration before
// anything of it is processed (as RefusedXmlInput, with the position when the
// content handler is an XmlReaderHandler). Validation and schemas are off.
std::unique_ptr<xercesc::SAX2XMLReader> createSafeReader(xercesc::SecurityManager& securityManager, bool namespaces);

}  // namespace olva::util::xml
