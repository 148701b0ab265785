/*
 * Defines the reader behind each lease: a Xerces SAX2 reader whose overrides throw RefusedXmlInput
 * from inside the parse, so a refused version or DOCTYPE ends the read at that point. The lease
 * constructor hands a factory for this reader to the base lease. Its body is visible only here, so
 * both namespace settings are instantiated at the end.
 */
#include "util/xml/XmlSafeReader.h"

#include "util/xml/XmlReaderHandler.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

constexpr const char* VERSION_REFUSED = "Die XML-Deklaration nennt keine gueltige XML-Version";

// VersionNum of XML 1.0: "1." and one or more digits (the parser lets others through).
bool isVersionNum(const XMLCh* version) {
  // The tests run left to right, so a short string is not read past its zero; "1." is refused,
  // "1.10" passes.
  if (version == nullptr || version[0] != u'1' || version[1] != u'.' || version[2] == 0) return false;
  for (const XMLCh* c = version + 2; *c != 0; ++c) {
    if (*c < u'0' || *c > u'9') return false;
  }
  return true;
}

class DoctypeRefusingReader : public base::KeptXercesReader {
 public:
  void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override {
    // The handler goes first because it can report the position.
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
