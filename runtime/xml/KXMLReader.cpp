/*
 * Runs the parse of one kXML payload and turns its outcome into a debug dump or an XMLException.
 * Two ways lead through it: read gives the text to a leased SAX reader whose handler stores the
 * values, while startForwardedRead puts such a handler behind an object fed by the parse of the
 * enclosing document. Both use shareLayout before the first event, failureText for a caught
 * exception and endRead for the result. A forwarded read takes its events first, then endEvents,
 * then finish; a failing event is remembered until finish throws.
 */
#include "runtime/xml/KXMLReader.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "runtime/data/DatenImpl.h"
#include "runtime/foundation/DravelRulesException.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/xml/KXMLNutzdatenHandler.h"
#include "runtime/xml/KXMLParserLease.h"
#include "runtime/xml/MemBufSequenceInputSource.h"

namespace dravelrules_51_0 {

namespace {

const char NUTZDATEN_START[] = "<Nutzdaten>";
const char NUTZDATEN_END[] = "</Nutzdaten>";
const char UNEXPECTED[] = "Unexpected Exception\n";
const char EMPTY_NUTZDATEN[] = "Die uebergebenen Nutzdaten duerfen nicht leer sein";
const char ENCODING_CONTRADICTS_BYTES[] =
    "Die XML-Deklaration nennt eine Kodierung, in der die Nutzdaten nicht vorliegen";

// The encoding named by the XML declaration at the start of the text (empty without one).
std::string declaredEncoding(std::string_view text) {
  // A payload really in UTF-16 has zero bytes between these characters, so it does not match and
  // counts as one without a declaration.
  if (!text.starts_with("<?xml")) return {};
  const std::string_view declaration = text.substr(0, text.find("?>"));
  const std::size_t name = declaration.find("encoding");
  // Starting at the word skips the quotes of the version: in version="1.0" encoding='UTF-16' the
  // quote found is the one before UTF-16, the same sign is then sought as its end, and the result
  // is utf-16.
  const std::size_t open = declaration.find_first_of("\"'", name);
  if (name == std::string_view::npos || open == std::string_view::npos) return {};
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return {};
  std::string encoding(declaration.substr(open + 1, close - open - 1));
  for (char& c : encoding) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return encoding;
}

// A payload in 8-bit bytes whose declaration names a 16- or 32-bit encoding,
// or one after a UTF-8 byte order mark that names another than UTF-8: the
// parser follows the bytes and would read what the declaration denies.
bool encodingContradictsBytes(std::string_view payload) {
  // The three bytes of the mark stand before the declaration and would hide it from the search.
  const bool mark = payload.starts_with("\xEF\xBB\xBF");
  const std::string encoding = declaredEncoding(mark ? payload.substr(3) : payload);
  if (encoding.empty()) return false;
  if (mark) return encoding != "utf-8" && encoding != "utf8";
  // Compared as prefixes, so utf-16le and utf-16be match as well; iso-8859-1 matches none and
  // passes.
  for (const std::string_view wide : {"utf-16", "utf16", "utf-32", "utf32", "ucs-2", "ucs2", "ucs-4", "ucs4",
                                      "iso-10646-ucs-"}) {
    if (encoding.starts_with(wide)) return true;
  }
  return false;
}

// The error text of the exception being handled, as a read reports it.
std::string failureText(const UniversalStringTranscoder& transcoder) {
  // Rethrows the current exception to sort it by type, so this may be called only inside a catch
  // block; elsewhere the bare throw terminates the process. A std::exception falls to the last
  // branch and its own message is lost.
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
  // The level is asked first because the dump walks all that was read.
  if (!failed && logger != nullptr && wantsDebug(*logger)) {
    std::string dump;
    try {
      dump = kxmlDump(targets.steuerungsInformation, targets.daten);
    } catch (const std::exception& e) {
      // A dump that cannot be built must not turn a successful read into a failed one, so its
      // error is logged in its place.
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

// Keeps a pointer to the meta data, which must therefore outlive the reads. Keys count up from 1
// across all readers, so 0 remains the value of a reader without a layout, and a second call gets
// a new key even for the same meta data.
void KXMLReader::useStoreLayoutOf(const IMetaDataValidierung& meta) {
  static std::atomic<std::uint64_t> lastKey{0};
  layoutMeta_ = &meta;
  layoutKey_ = ++lastKey;
}

void KXMLReader::shareLayout(const XMLReadTargets& targets, KXMLNutzdatenHandler& handler,
                             std::size_t payloadBytes) const {
  if (layoutMeta_ == nullptr) return;
  const StoreLayout* layout = nullptr;
  try {
    layout = &layoutMeta_->getStoreLayout();
  } catch (...) {
    // Reading needs no layout: the data go on by their names alone.
    return;
  }
  // A null target or data of another class fails the cast and is passed over.
  for (IDaten* daten : {targets.daten, targets.aliasDaten}) {
    if (auto* own = dynamic_cast<DatenImpl*>(daten)) own->adoptLayout(*layout);
  }
  auto* own = dynamic_cast<DatenImpl*>(targets.daten);
  // Adopting may have left the data with another layout or none. Places found in this layout would
  // not fit them, so the handler gets it only on an exact match.
  if (own != nullptr && own->getLayout() == layout) {
    handler.storeByLayout(*own, *layout, layoutKey_);
    own->expectPayload(payloadBytes);
  }
}

void KXMLReader::read(const std::string& nutzdaten, const XMLReadTargets& targets, ILogger* logger,
                      std::vector<XMLReadError>& errors) const {
  // Refused like unreadable XML: the payload is faulty, not the reader.
  if (nutzdaten.empty()) throw XMLException("", "", "", EMPTY_NUTZDATEN);
  // Wrapped, the document starts with the added tag, and a declaration in the payload cannot set
  // its encoding. With true, endRead throws, so nothing below runs.
  if (!wrapInNutzdaten_ && encodingContradictsBytes(nutzdaten))
    endRead(true, ENCODING_CONTRADICTS_BYTES, targets, logger);
  // Declared before the lease, so that the reader is given back, and its handlers detached, while
  // this handler still exists.
  KXMLNutzdatenHandler handler(targets, datenart_, rootElementName_, rootGroupLevelAsRoot_, rootGroupName_,
                               readRabeDaten_, logger, errors);
  shareLayout(targets, handler, nutzdaten.size());
  KXMLParserLease lease;
  xercesc::SAX2XMLReader& reader = lease.get();
  reader.setContentHandler(&handler);
  reader.setErrorHandler(&handler);
  reader.setEntityResolver(&handler);
  // With a lexical handler the reader sees DOCTYPE declarations itself.
  reader.setLexicalHandler(&handler);

  const std::u16string systemId(systemId_.begin(), systemId_.end());
  MemBufSequenceInputSource source(systemId.c_str());
  // The size less one leaves out the terminating zero, which XML does not allow: 12 - 1 = 11 bytes
  // here. The handler skips elements of this name, so the wrap does not show up in the paths.
  if (wrapInNutzdaten_) source.append(reinterpret_cast<const XMLByte*>(NUTZDATEN_START), sizeof NUTZDATEN_START - 1);
  source.append(reinterpret_cast<const XMLByte*>(nutzdaten.data()), nutzdaten.size());
  if (wrapInNutzdaten_) source.append(reinterpret_cast<const XMLByte*>(NUTZDATEN_END), sizeof NUTZDATEN_END - 1);

  bool failed = true;
  std::string errorText;
  try {
    reader.parse(source);
    failed = false;
    // Reached only when the parse returned normally; after an exception the reader is not marked
    // as fit to be kept.
    lease.readSucceeded();
  } catch (const xercesc::OutOfMemoryException&) {
    errorText = UNEXPECTED;
  } catch (...) {
    errorText = failureText(handler.getTranscoder());
  }
  // Stands outside the try block, whose catch would swallow the exception it throws.
  endRead(failed, errorText, targets, logger);
}

std::unique_ptr<KXMLForwardedRead> KXMLReader::startForwardedRead(const XMLReadTargets& targets, ILogger* logger,
                                                                  std::vector<XMLReadError>& errors,
                                                                  KXMLMemoData* memoDaten) const {
  // Wrapped, a payload may be the content of several roots: only a parse of its own can tell.
  if (wrapInNutzdaten_) return nullptr;
  // The handler holds a reference to errors, which must stay alive until endEvents.
  auto handler = std::make_unique<KXMLNutzdatenHandler>(targets, datenart_, rootElementName_, rootGroupLevelAsRoot_,
                                                        rootGroupName_, readRabeDaten_, logger, errors);
  shareLayout(targets, *handler, 0);
  if (memoDaten != nullptr) handler->storeWithMemos(*memoDaten);
  // The constructor is private and open to this class as a friend, which std::make_unique is not.
  return std::unique_ptr<KXMLForwardedRead>(new KXMLForwardedRead(targets, std::move(handler)));
}

KXMLForwardedRead::KXMLForwardedRead(const XMLReadTargets& targets, std::unique_ptr<KXMLNutzdatenHandler> handler)
    : targets_(targets), handler_(std::move(handler)) {}

// Defined here because deleting the handler needs its full type, which the header only declares.
KXMLForwardedRead::~KXMLForwardedRead() = default;

// Each event goes to the payload's handler until one fails; the failure ends the read.
template <class Event>
void KXMLForwardedRead::forward(const Event& event) {
  if (failed_ || !handler_) return;
  try {
    event(*handler_);
  } catch (...) {
    // Set before the text is made, so the read counts as failed even if that throws. The exception
    // stops here and the enclosing parse goes on.
    failed_ = true;
    errorText_ = failureText(handler_->getTranscoder());
  }
}

void KXMLForwardedRead::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                                     const xercesc::Attributes& attributes) {
  forward([&](KXMLNutzdatenHandler& h) { h.readStart(localname, attributes); });
}

void KXMLForwardedRead::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  forward([&](KXMLNutzdatenHandler& h) { h.readEnd(localname); });
}

void KXMLForwardedRead::characters(const XMLCh* const chars, const XMLSize_t length) {
  forward([&](KXMLNutzdatenHandler& h) { h.readCharacters(chars, length); });
}

void KXMLForwardedRead::warning(const xercesc::SAXParseException& exception) {
  forward([&](KXMLNutzdatenHandler& h) { h.warning(exception); });
}

void KXMLForwardedRead::error(const xercesc::SAXParseException& exception) {
  forward([&](KXMLNutzdatenHandler& h) { h.error(exception); });
}

// The values held before a failing event go in as they would have before it.
void KXMLForwardedRead::endEvents() {
  if (!handler_) return;
  try {
    handler_->storeHeldValues();
  } catch (...) {
    // The first failure keeps its text; one while storing is reported only if no event failed
    // before.
    if (!failed_) errorText_ = failureText(handler_->getTranscoder());
    failed_ = true;
  }
  // Gives the handler's buffers and element tree back for the thread's next read. Later events and
  // a second call then do nothing.
  handler_.reset();
}

// Needs endEvents before it: otherwise values still held are missing from the dump and a failure
// to store them goes unreported.
void KXMLForwardedRead::finish(ILogger* logger) const { endRead(failed_, errorText_, targets_, logger); }

}  // namespace dravelrules_51_0
