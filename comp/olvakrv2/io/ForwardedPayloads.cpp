#include "comp/olvakrv2/io/ForwardedPayloads.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;
namespace rt = dravelrules_51_0;

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isXmlSpace(const XMLCh* chars, XMLSize_t length) {
  for (XMLSize_t i = 0; i < length; ++i) {
    if (chars[i] > 0x7F || !isXmlSpace(static_cast<char>(chars[i]))) return false;
  }
  return true;
}

}  // namespace

ForwardedPayload::ForwardedPayload(iface::IHostHandle* host, const rt::KXMLReader& reader, const char* document,
                                   std::int32_t contentStart)
    : block(std::make_unique<KRVKErklDaten>()),
      blockByMemos(*block),
      logger(host),
      deferred(logger),
      document_(document),
      contentStart_(contentStart) {
  read = reader.startForwardedRead(targets.of(*block), &deferred, targets.errors, &blockByMemos);
  if (!read) readAsAlone_ = false;
}

void ForwardedPayload::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                                    const xercesc::Attributes& attributes) {
  if (outsideRoot()) {
    // The root: only white space before its start tag, and no second one.
    const char* at = document_ + contentStart_;
    while (isXmlSpace(*at)) ++at;
    if (rootSeen_ || at[0] != '<' || at[1] == '!' || at[1] == '?' || at[1] == '/') readAsAlone_ = false;
    rootSeen_ = true;
  }
  ++depth_;
  if (readAsAlone_) read->startElement(uri, localname, qname, attributes);
}

void ForwardedPayload::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) {
  --depth_;
  if (readAsAlone_) read->endElement(uri, localname, qname);
}

void ForwardedPayload::characters(const XMLCh* const chars, const XMLSize_t length) {
  if (outsideRoot()) {
    if (!isXmlSpace(chars, length)) readAsAlone_ = false;
    return;
  }
  if (readAsAlone_) read->characters(chars, length);
}

void ForwardedPayload::processingInstruction(const XMLCh* const, const XMLCh* const) {
  if (outsideRoot()) readAsAlone_ = false;
}

void ForwardedPayload::comment(const XMLCh* const, const XMLSize_t) {
  if (outsideRoot()) readAsAlone_ = false;
}

void ForwardedPayload::startCDATA() {
  if (outsideRoot()) readAsAlone_ = false;
}

// The payload alone might warn otherwise: the read hears nothing more.
void ForwardedPayload::warning(const xercesc::SAXParseException&) { stopReadingAlone(); }
void ForwardedPayload::error(const xercesc::SAXParseException&) { stopReadingAlone(); }

void ForwardedPayload::stopReadingAlone() {
  readAsAlone_ = false;
  if (read) read->endEvents();
}

// After the root only white space: the last other byte closes the root's
// end tag (a reference would end in ";", other markup is seen as an event).
void ForwardedPayload::end(std::int32_t contentEnd) {
  if (read) read->endEvents();
  std::int32_t at = contentEnd;
  while (at > contentStart_ && isXmlSpace(document_[at - 1])) --at;
  if (!rootSeen_ || at <= contentStart_ || document_[at - 1] != '>') readAsAlone_ = false;
}

PayloadForwarder::PayloadForwarder(iface::IHostHandle* host, const rt::IXMLReader* reader, const std::string& document)
    : host_(host), reader_(dynamic_cast<const rt::KXMLReader*>(reader)), document_(document.data()) {}

// A payload alone is read as XML 1.0, as the parser reads a document without a declaration.
void PayloadForwarder::documentVersion(const std::string& version) { xml10_ = version == "1.0"; }

xercesc::DefaultHandler* PayloadForwarder::startSubtree(const util::xml::XmlPath& path, std::int32_t contentStart) {
  current_ = nullptr;
  const std::vector<util::xml::XmlPathStep>& steps = path.steps();
  // Only a block's first Nutzdaten element is read.
  if (reader_ == nullptr || !xml10_ || steps.size() != 4 || steps[3].position != 1 || steps[2].position < 1) {
    return nullptr;
  }
  const auto block = static_cast<std::size_t>(steps[2].position - 1);
  if (payloads_.size() <= block) payloads_.resize(block + 1);
  // What fails here fails again when the payload is read on its own.
  try {
    payloads_[block] = std::make_unique<ForwardedPayload>(host_, *reader_, document_, contentStart);
  } catch (const std::exception&) {
    payloads_[block].reset();
    return nullptr;
  }
  current_ = payloads_[block].get();
  return current_;
}

void PayloadForwarder::endSubtree(std::int32_t contentEnd) {
  if (current_ != nullptr) current_->end(contentEnd);
  current_ = nullptr;
}

xercesc::DefaultHandler* PayloadForwarder::childContent() {
  return current_ != nullptr ? current_->rootContent() : nullptr;
}

ForwardedPayload* PayloadForwarder::payload(std::size_t block) const {
  if (!xml10_ || block >= payloads_.size() || !payloads_[block] || !payloads_[block]->isReadAsAlone()) return nullptr;
  return payloads_[block].get();
}

}  // namespace olva::krv2
