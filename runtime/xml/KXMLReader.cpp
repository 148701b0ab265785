#include "runtime/xml/KXMLReader.h"

#include <memory>
#include <stdexcept>
#include <string_view>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "runtime/execution/DravelRulesException.h"
#include "runtime/execution/LogGuards.h"
#include "runtime/xml/KXMLNutzdatenHandler.h"
#include "runtime/xml/KXMLParserLease.h"
#include "runtime/xml/MemBufSequenceInputSource.h"

namespace dravelrules_51_0 {

namespace {

const char NUTZDATEN_START[] = "<Nutzdaten>";
const char NUTZDATEN_END[] = "</Nutzdaten>";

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

  KXMLNutzdatenHandler handler(targets, datenart_, rootElementName_, rootGroupLevelAsRoot_, rootGroupName_,
                               readRabeDaten_, logger, errors);
  KXMLParserLease lease;
  xercesc::SAX2XMLReader& reader = lease.get();
  reader.setContentHandler(&handler);
  reader.setErrorHandler(&handler);
  reader.setEntityResolver(&handler);
  // With a lexical handler the reader sees DOCTYPE declarations itself.
  reader.setLexicalHandler(&handler);

  const std::u16string systemId(systemId_.begin(), systemId_.end());
  MemBufSequenceInputSource source(systemId.c_str());
  if (wrapInNutzdaten_) source.append(reinterpret_cast<const XMLByte*>(NUTZDATEN_START), sizeof NUTZDATEN_START - 1);
  source.append(reinterpret_cast<const XMLByte*>(nutzdaten.data()), nutzdaten.size());
  if (wrapInNutzdaten_) source.append(reinterpret_cast<const XMLByte*>(NUTZDATEN_END), sizeof NUTZDATEN_END - 1);

  bool failed = true;
  std::string errorText;
  try {
    reader.parse(source);
    failed = false;
  } catch (const xercesc::OutOfMemoryException&) {
    lease.discard();
    errorText = "Unexpected Exception\n";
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
