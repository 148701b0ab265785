#include "runtime/xml/KXMLParserLease.h"

#include <xercesc/util/XMLUni.hpp>

#include "runtime/xml/KXMLNutzdatenHandler.h"

namespace dravelrules_51_0 {

namespace {

// Entity references a payload may expand in total (none are declared, as a
// DOCTYPE is refused; this bounds what the parser would do otherwise).
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

// Refuses every DOCTYPE declaration before anything of it is processed, and
// an XML declaration of another version than 1.0: a payload in a transfer
// document is read as XML 1.0 whatever that document declares, and the
// writer writes only what XML 1.0 can hold.
class DoctypeRefusingReader : public KeptXercesReader {
 public:
  void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                   const bool) override {
    throw RefusedKXMLInput{"Eine DOCTYPE-Deklaration ist im kXML nicht zulaessig"};
  }
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const autoEncoding) override {
    if (noteVersion(version)) throw RefusedKXMLInput{"Im kXML ist nur die XML-Version 1.0 zulaessig"};
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, autoEncoding);
  }
};

void configure(xercesc::SAX2XMLReader& reader, xercesc::SecurityManager& securityManager) {
  using xercesc::XMLUni;
  reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  // Schema hints in a payload are never followed.
  reader.setFeature(XMLUni::fgXercesSchema, false);
  reader.setFeature(XMLUni::fgXercesLoadSchema, false);
  securityManager.setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
  reader.setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
}

thread_local KeptReaderSlot keptReader;

}  // namespace

KXMLParserLease::KXMLParserLease()
    : lease_(keptReader, [] { return makeKeptReaderEntry<DoctypeRefusingReader>(configure); }) {}

}  // namespace dravelrules_51_0
