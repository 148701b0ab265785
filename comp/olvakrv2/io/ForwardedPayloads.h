#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/data/KRVMemoData.h"
#include "comp/olvakrv2/data/KRVRabeDaten.h"
#include "comp/olvakrv2/io/DeferredLogger.h"
#include "host/iface/HostObjects.h"
#include "runtime/xml/KXMLReader.h"
#include "util/xml/XmlSubtreeHandler.h"

namespace olva::krv2 {

// What the kXML reader fills for one block besides the block itself.
struct PayloadTargets {
  KrvSteuerungsInformation steuerung;
  std::map<std::string, std::string> zusatzDaten;
  KRVDaten aliase;
  KRVRabeDaten rabe;
  std::vector<dravelrules_51_0::XMLReadError> errors;

  dravelrules_51_0::XMLReadTargets of(KRVErklDaten& block) {
    return {&steuerung, &block, &zusatzDaten, &aliase, &rabe};
  }
};

// The read of one block's payload from the events of the transfer document's
// parse. It is the payload's read only if the payload alone would have parsed
// the same: nothing but white space around one root element.
class ForwardedPayload final : public xercesc::DefaultHandler {
 public:
  // Throws what the reader throws before it parses.
  ForwardedPayload(plugin2::iface::IHostHandle* host, const dravelrules_51_0::KXMLReader& reader, const char* document,
                   std::int32_t contentStart);

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void processingInstruction(const XMLCh* const target, const XMLCh* const data) override;
  void comment(const XMLCh* const chars, const XMLSize_t length) override;
  void startCDATA() override;
  void warning(const xercesc::SAXParseException& exception) override;
  void error(const xercesc::SAXParseException& exception) override;
  void end(std::int32_t contentEnd);
  // Inside the root the events go straight to the read for as long as the
  // payload counts as read alone.
  xercesc::DefaultHandler* rootContent() const { return readAsAlone_ ? read.get() : nullptr; }

  bool isReadAsAlone() const { return readAsAlone_; }

  std::unique_ptr<KRVKErklDaten> block;
  KRVMemoData blockByMemos;
  PayloadTargets targets;
  KrvLoggerAdapter logger;
  // The reader's texts, for the logger when the block's turn comes.
  DeferredLogger deferred;
  std::unique_ptr<dravelrules_51_0::KXMLForwardedRead> read;

 private:
  bool outsideRoot() const { return depth_ == 0; }
  void stopReadingAlone();

  const char* document_;
  std::int32_t contentStart_;
  std::size_t depth_ = 0;
  bool rootSeen_ = false;
  bool readAsAlone_ = true;
};

// Hands the content of each block's first Nutzdaten element to a read of
// the kXML reader while the transfer document is read.
class PayloadForwarder final : public util::xml::XmlSubtreeHandler {
 public:
  static constexpr const char* PATH = "/Dravel[1]/DatenTeil[1]/Nutzdatenblock/Nutzdaten";

  // reader: forwards nothing unless it is the kXML reader.
  PayloadForwarder(plugin2::iface::IHostHandle* host, const dravelrules_51_0::IXMLReader* reader,
                   const std::string& document);

  void documentVersion(const std::string& version) override;
  xercesc::DefaultHandler* startSubtree(const util::xml::XmlPath& path, std::int32_t contentStart) override;
  void endSubtree(std::int32_t contentEnd) override;
  xercesc::DefaultHandler* childContent() override;

  // The payload of the block (counted from 0) as read in the pass, or null
  // when it is to be read on its own.
  ForwardedPayload* payload(std::size_t block) const;

 private:
  plugin2::iface::IHostHandle* host_;
  const dravelrules_51_0::KXMLReader* reader_;
  const char* document_;
  bool xml10_ = true;
  std::vector<std::unique_ptr<ForwardedPayload>> payloads_;
  ForwardedPayload* current_ = nullptr;
};

}  // namespace olva::krv2
