#include "util/xml/XmlSafeReader.h"

#include "util/xml/XmlReaderHandler.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

class DoctypeRefusingReader : public base::KeptXercesReader {
 public:
  void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override {
    if (auto* handler = dynamic_cast<XmlReaderHandler*>(getContentHandler())) handler->refuseDoctype();
    throw RefusedXmlInput{XmlReaderHandler::DOCTYPE_REFUSED, 0, 0};
  }
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const autoEncoding) override {
    noteVersion(version);
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, autoEncoding);
  }
};

}  // namespace

template <bool namespaces>
SafeReaderLease<namespaces>::SafeReaderLease()
    : lease_([] {
        return base::makeKeptReaderEntry<DoctypeRefusingReader>(
            {.namespaces = namespaces, .namespacePrefixes = true, .sourceOffsets = true});
      }) {}

template class SafeReaderLease<true>;
template class SafeReaderLease<false>;

}  // namespace olva::util::xml
