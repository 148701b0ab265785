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
const char UNEXPECTED[] = "Unexpected Exception\n";

// The error text of the exception being handled, as a read reports it.
std::string failureText(const UniversalStringTranscoder& transcoder) {
  try {
    throw;
  } catch (const RefusedKXMLInput& e) {
    return e.message;
  } catch (const xercesc::XMLException& e) {
    return transcoder.toUtf8(e.getMessage());
  } catch (const xercesc::SAXParseException& e) {
    return transcoder.toUtf8(e.getMessage());
  } catch (...) {
    return UNEXPECTED;
  }
}

// After the parse: the debug dump of what was read, or the read's failure.
void endRead(bool failed, const std::string& errorText, const XMLReadTargets& targets, ILogger* logger) {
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
    lease.readSucceeded();
  } catch (const xercesc::OutOfMemoryException&) {
    errorText = UNEXPECTED;
  } catch (...) {
    errorText = failureText(handler.getTranscoder());
  }
  endRead(failed, errorText, targets, logger);
}

std::unique_ptr<KXMLForwardedRead> KXMLReader::startForwardedRead(const XMLReadTargets& targets, ILogger* logger,
                                                                  std::vector<XMLReadError>& errors) const {
  // Wrapped, a payload may be the content of several roots: only a parse of its own can tell.
  if (wrapInNutzdaten_) return nullptr;
  auto handler = std::make_unique<KXMLNutzdatenHandler>(targets, datenart_, rootElementName_, rootGroupLevelAsRoot_,
                                                        rootGroupName_, readRabeDaten_, logger, errors);
  return std::unique_ptr<KXMLForwardedRead>(new KXMLForwardedRead(targets, std::move(handler)));
}

KXMLForwardedRead::KXMLForwardedRead(const XMLReadTargets& targets, std::unique_ptr<KXMLNutzdatenHandler> handler)
    : targets_(targets), handler_(std::move(handler)) {}

KXMLForwardedRead::~KXMLForwardedRead() = default;

// Each event goes to the payload's handler until one fails; the failure ends the read.
template <class Event>
void KXMLForwardedRead::forward(const Event& event) {
  if (failed_ || !handler_) return;
  try {
    event(*handler_);
  } catch (...) {
    failed_ = true;
    errorText_ = failureText(handler_->getTranscoder());
  }
}

void KXMLForwardedRead::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                                     const xercesc::Attributes& attributes) {
  forward([&](KXMLNutzdatenHandler& h) { h.startElement(uri, localname, qname, attributes); });
}

void KXMLForwardedRead::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) {
  forward([&](KXMLNutzdatenHandler& h) { h.endElement(uri, localname, qname); });
}

void KXMLForwardedRead::characters(const XMLCh* const chars, const XMLSize_t length) {
  forward([&](KXMLNutzdatenHandler& h) { h.characters(chars, length); });
}

void KXMLForwardedRead::warning(const xercesc::SAXParseException& exception) {
  forward([&](KXMLNutzdatenHandler& h) { h.warning(exception); });
}

void KXMLForwardedRead::error(const xercesc::SAXParseException& exception) {
  forward([&](KXMLNutzdatenHandler& h) { h.error(exception); });
}

void KXMLForwardedRead::endEvents() { handler_.reset(); }

void KXMLForwardedRead::finish(ILogger* logger) const { endRead(failed_, errorText_, targets_, logger); }

}  // namespace dravelrules_51_0
