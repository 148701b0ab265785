#include "runtime/xml/KXMLParserLease.h"

#include "runtime/xml/KXMLNutzdatenHandler.h"

namespace dravelrules_51_0 {

namespace {

// Refuses every DOCTYPE declaration before anything of it is processed, and
// an XML declaration of another version than 1.0: a payload in a transfer
// document is read as XML 1.0 whatever that document declares, and the
// writer writes only what XML 1.0 can hold.
class DoctypeRefusingReader : public olva::base::KeptXercesReader {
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

}  // namespace

KXMLParserLease::KXMLParserLease()
    : lease_([] { return olva::base::makeKeptReaderEntry<DoctypeRefusingReader>({.namespaces = true}); }) {}

}  // namespace dravelrules_51_0
