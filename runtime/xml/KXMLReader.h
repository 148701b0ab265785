#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "runtime/foundation/IXMLReader.h"

namespace dravelrules_51_0 {

class IMetaDataValidierung;
class KXMLForwardedRead;
class KXMLMemoData;
class KXMLNutzdatenHandler;

// Reads the kXML payload of one transfer block into field values keyed by
// element path and repetition indices. The settings never change.
class KXMLReader : public IXMLReader {
 public:
  KXMLReader(std::string datenart, std::string rootElementName, bool rootGroupLevelAsRoot, std::string rootGroupName,
             bool wrapInNutzdaten, bool readRabeDaten);
  KXMLReader(bool rootGroupLevelAsRoot, bool readRabeDaten);
  explicit KXMLReader(bool rootGroupLevelAsRoot);

  // An empty payload throws std::runtime_error; a parse failure XMLException.
  // A DOCTYPE, an external resource and elements nested deeper than 256
  // levels are refused as parse failures.
  void read(const std::string& nutzdaten, const XMLReadTargets& targets, ILogger* logger,
            std::vector<XMLReadError>& errors) const override;

  // A read of a payload whose parser events come from the parse of the
  // document that holds it; null when only a parse of its own reads the
  // payload as read does (the wrap). Throws what read throws before parsing.
  // memoDaten: targets.daten, when they take values with the memos of names.
  std::unique_ptr<KXMLForwardedRead> startForwardedRead(const XMLReadTargets& targets, ILogger* logger,
                                                        std::vector<XMLReadError>& errors,
                                                        KXMLMemoData* memoDaten = nullptr) const;

  // The runtime's own data (DatenImpl) that hold nothing yet and have no
  // layout read into the store layout of this meta data, so that each name
  // is found in the layout once, as it is added. Set before the first read.
  void useStoreLayoutOf(const IMetaDataValidierung& meta);

 private:
  // payloadBytes: the size of the payload read, 0 when not known.
  void shareLayout(const XMLReadTargets& targets, KXMLNutzdatenHandler& handler, std::size_t payloadBytes) const;

  const IMetaDataValidierung* layoutMeta_ = nullptr;
  // Tells this reader's layout apart from every other one in the process.
  std::uint64_t layoutKey_ = 0;
  const std::string datenart_;
  const std::string rootElementName_;
  const bool rootGroupLevelAsRoot_;
  const std::string rootGroupName_;
  const bool wrapInNutzdaten_;
  const bool readRabeDaten_;
  const std::string systemId_;
};

// The events of a payload as a parser with namespaces on reports them (also
// when it reports namespace declarations as attributes) give what read gives
// for that payload alone, if it holds nothing but white space around one root
// element and the document holding it is XML 1.0: the caller makes sure of
// that. A failing event ends the read; finish writes the debug dump or throws
// what read would. Other events change nothing.
class KXMLForwardedRead final : public xercesc::DefaultHandler {
 public:
  ~KXMLForwardedRead() override;
  KXMLForwardedRead(const KXMLForwardedRead&) = delete;
  KXMLForwardedRead& operator=(const KXMLForwardedRead&) = delete;

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void warning(const xercesc::SAXParseException& exception) override;
  void error(const xercesc::SAXParseException& exception) override;
  // No event follows: what reading needed goes.
  void endEvents();
  // The logger of the dump: the read's own, or the one its texts went on to.
  void finish(ILogger* logger) const;

 private:
  friend class KXMLReader;
  KXMLForwardedRead(const XMLReadTargets& targets, std::unique_ptr<KXMLNutzdatenHandler> handler);
  template <class Event>
  void forward(const Event& event);

  const XMLReadTargets targets_;
  std::unique_ptr<KXMLNutzdatenHandler> handler_;
  bool failed_ = false;
  std::string errorText_;
};

// The debug form of an identifier: /[]/A[1]/B[2]/C[1] for /A/B/C with 1, 2, 1.
std::string kxmlDumpName(const IIdentifier& identifier);
// The debug dump of what a read stored.
std::string kxmlDump(const ISteuerungsInformation* steuerungsInformation, const IDaten* daten);

}  // namespace dravelrules_51_0
