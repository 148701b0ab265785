#include "base/xml/SafeReaderSetup.h"

#include <xercesc/util/XMLUni.hpp>

namespace olva::base {

namespace {

// Entity references a document may expand in total (a DOCTYPE is refused,
// so none are declared; this bounds what the parser would do otherwise).
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

}  // namespace

void configureSafeReader(xercesc::SAX2XMLReader& reader, xercesc::SecurityManager& securityManager,
                         const SafeReaderOptions& options) {
  using xercesc::XMLUni;
  reader.setFeature(XMLUni::fgXercesCalculateSrcOfs, options.sourceOffsets);
  reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, options.namespaces);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, options.namespacePrefixes);
  reader.setFeature(XMLUni::fgXercesSchema, false);
  reader.setFeature(XMLUni::fgXercesLoadSchema, false);
  reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  securityManager.setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
  reader.setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
}

}  // namespace olva::base
