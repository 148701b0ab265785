#include "util/xml/XmlSafeReader.h"

#include <xercesc/util/XMLUni.hpp>

#include "util/xml/XmlReaderHandler.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

// Entity references a document may expand in total.
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

constexpr const char* VERSION_REFUSED = "Die XML-Deklaration nennt keine gueltige XML-Version";

// VersionNum of XML 1.0: "1." and one or more digits (the parser lets others through).
bool isVersionNum(const XMLCh* version) {
  if (version == nullptr || version[0] != u'1' || version[1] != u'.' || version[2] == 0) return false;
  for (const XMLCh* c = version + 2; *c != 0; ++c) {
    if (*c < u'0' || *c > u'9') return false;
  }
  return true;
}

class DoctypeRefusingReader : public dravelrules_51_0::KeptXercesReader {
 public:
  void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override {
    if (auto* handler = dynamic_cast<XmlReaderHandler*>(getContentHandler())) handler->refuseDoctype();
    throw RefusedXmlInput{XmlReaderHandler::DOCTYPE_REFUSED, 0, 0};
  }
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const autoEncoding) override {
    if (!isVersionNum(version)) throw RefusedXmlInput{VERSION_REFUSED, 0, 0};
    noteVersion(version);
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, autoEncoding);
  }
};

void configure(SAX2XMLReader& reader, SecurityManager& securityManager, bool namespaces) {
  reader.setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  reader.setFeature(XMLUni::fgXercesSchema, false);
  reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, namespaces);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  reader.setFeature(XMLUni::fgXercesLoadSchema, false);
  reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  securityManager.setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
  reader.setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
}

// The kept readers of one thread, by namespace setting.
thread_local dravelrules_51_0::KeptReaderSlot keptReaders[2];

}  // namespace

SafeReaderLease::SafeReaderLease(bool namespaces)
    : lease_(keptReaders[namespaces ? 1 : 0], [namespaces] {
        return dravelrules_51_0::makeKeptReaderEntry<DoctypeRefusingReader>(
            [namespaces](SAX2XMLReader& reader, SecurityManager& securityManager) {
              configure(reader, securityManager, namespaces);
            });
      }) {}

}  // namespace olva::util::xml
