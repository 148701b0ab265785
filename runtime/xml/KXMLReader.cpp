#include "runtime/xml/KXMLReader.h"

#include <memory>
#include <stdexcept>
#include <string_view>

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "runtime/execution/DravelRulesException.h"
#include "runtime/execution/LogGuards.h"
#include "runtime/xml/KXMLNutzdatenHandler.h"
#include "runtime/xml/MemBufSequenceInputSource.h"

namespace dravelrules_51_0 {

namespace {

// Entity references a payload may expand in total (none are declared, as a
// DOCTYPE is refused; this bounds what the parser would do otherwise).
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

const char NUTZDATEN_START[] = "<Nutzdaten>";
const char NUTZDATEN_END[] = "</Nutzdaten>";

// Refuses every DOCTYPE declaration before anything of it is processed, and
// an XML declaration of another version than 1.0: a payload in a transfer
// document is read as XML 1.0 whatever that document declares, and the
// writer writes only what XML 1.0 can hold.
class DoctypeRefusingReader : public xercesc::SAX2XMLReaderImpl {
 public:
  void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                   const bool) override {
    throw RefusedKXMLInput{"Eine DOCTYPE-Deklaration ist im kXML nicht zulaessig"};
  }
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const autoEncoding) override {
    if (version != nullptr && *version != 0 && std::u16string_view(version) != u"1.0") {
      throw RefusedKXMLInput{"Im kXML ist nur die XML-Version 1.0 zulaessig"};
    }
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

}  // namespace

KXMLReader::KXMLReader(std::string datenart, std::string rootElementName, bool rootGroupLevelAsRoot,
                       std::string rootGroupName, bool wrapInNutzdaten, bool readRabeDaten)
    : datenart_(std::move(datenart)),
      rootElementName_(std::move(rootElementName)),
      rootGroupLevelAsRoot_(rootGroupLevelAsRoot),
      rootGroupName_(std::move(rootGroupName)),
      wrapInNutzdaten_(wrapInNutzdaten),
      readRabeDaten_(readRabeDaten) {}

KXMLReader::KXMLReader(bool rootGroupLevelAsRoot, bool readRabeDaten)
    : KXMLReader("", "", rootGroupLevelAsRoot, "", false, readRabeDaten) {}

KXMLReader::KXMLReader(bool rootGroupLevelAsRoot) : KXMLReader(rootGroupLevelAsRoot, false) {}

void KXMLReader::read(const std::string& nutzdaten, const XMLReadTargets& targets, ILogger* logger,
                      std::vector<XMLReadError>& errors) const {
  if (nutzdaten.empty()) throw std::runtime_error("Die uebergebenen Nutzdaten duerfen nicht leer sein");

  xercesc::SecurityManager securityManager;
  auto reader = std::make_unique<DoctypeRefusingReader>();
  configure(*reader, securityManager);
  KXMLNutzdatenHandler handler(targets, datenart_, rootElementName_, rootGroupLevelAsRoot_, rootGroupName_,
                               readRabeDaten_, logger, errors);
  reader->setContentHandler(&handler);
  reader->setErrorHandler(&handler);
  reader->setEntityResolver(&handler);
  // With a lexical handler the reader sees DOCTYPE declarations itself.
  reader->setLexicalHandler(&handler);

  const std::u16string systemId(systemId_.begin(), systemId_.end());
  MemBufSequenceInputSource source(systemId.c_str());
  if (wrapInNutzdaten_) source.append(reinterpret_cast<const XMLByte*>(NUTZDATEN_START), sizeof NUTZDATEN_START - 1);
  source.append(reinterpret_cast<const XMLByte*>(nutzdaten.data()), nutzdaten.size());
  if (wrapInNutzdaten_) source.append(reinterpret_cast<const XMLByte*>(NUTZDATEN_END), sizeof NUTZDATEN_END - 1);

  bool failed = true;
  std::string errorText;
  try {
    reader->parse(source);
    failed = false;
  } catch (const RefusedKXMLInput& e) {
    errorText = e.message;
  } catch (const xercesc::XMLException& e) {
    errorText = handler.getTranscoder().toUtf8(e.getMessage());
  } catch (const xercesc::SAXParseException& e) {
    errorText = handler.getTranscoder().toUtf8(e.getMessage());
  } catch (...) {
    errorText = "Unexpected Exception\n";
  }
  if (!failed && logger != nullptr && wantsDebug(*logger)) {
    std::string dump;
    try {
      dump = kxmlDump(targets.steuerungsInformation, targets.daten);
    } catch (const std::exception& e) {
      dump = std::string("Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ") + e.what();
    }
    logger->logDebug(dump);
  }
  if (failed) throw XMLException("", "", "", "Fehler beim Parsen des kXMLs: " + errorText);
}

}  // namespace dravelrules_51_0
