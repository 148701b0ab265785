#include "util/xml/XmlSafeReader.h"

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/xml/XmlReaderHandler.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

// Entity references a document may expand in total.
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

class DoctypeRefusingReader : public SAX2XMLReaderImpl {
 public:
  void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override {
    if (auto* handler = dynamic_cast<XmlReaderHandler*>(getContentHandler())) handler->refuseDoctype();
    throw RefusedXmlInput{XmlReaderHandler::DOCTYPE_REFUSED, 0, 0};
  }
};

}  // namespace

std::unique_ptr<SAX2XMLReader> createSafeReader(SecurityManager& securityManager, bool namespaces) {
  auto reader = std::make_unique<DoctypeRefusingReader>();
  reader->setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  reader->setFeature(XMLUni::fgXercesSchema, false);
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, namespaces);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  reader->setFeature(XMLUni::fgXercesLoadSchema, false);
  reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  securityManager.setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
  reader->setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
  return reader;
}

}  // namespace olva::util::xml
