#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "runtime/foundation/ILogger.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/xml/KXMLElementTree.h"
#include "runtime/xml/UniversalStringTranscoder.h"

namespace dravelrules_51_0 {

// Input the reader refuses outright (a DOCTYPE, an external resource,
// nesting beyond the limit); ends the parse like a fatal error.
struct RefusedKXMLInput {
  std::string message;
};

// Turns the parser's events of one payload into values keyed by element path
// and repetition indices per parent instance. One handler per document.
// Namespace declarations the parser reports as attributes are not counted.
class KXMLNutzdatenHandler : public xercesc::DefaultHandler {
 public:
  // Elements nested deeper than this are refused.
  static constexpr std::size_t MAX_DEPTH = 256;

  KXMLNutzdatenHandler(const XMLReadTargets& targets, std::string datenart, std::string rootElementName,
                       bool rootGroupLevelAsRoot, std::string rootGroupName, bool readRabeDaten, ILogger* logger,
                       std::vector<XMLReadError>& errors);

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void warning(const xercesc::SAXParseException& exception) override;
  void error(const xercesc::SAXParseException& exception) override;
  void fatalError(const xercesc::SAXParseException& exception) override;
  xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

  const UniversalStringTranscoder& getTranscoder() const { return transcoder_; }

 private:
  struct OpenElement {
    KXMLElementTree::Node node;
    int occurrence;  // its number among the elements of its path
  };

  void startRoot(const XMLCh* name, const xercesc::Attributes& attributes);
  void readAnhaengeVersion(const xercesc::Attributes& attributes);
  // Under the local name, or for the root element under the root group name.
  void push(const XMLCh* localname, bool asRootGroup);
  void addValue();
  void pop();
  std::optional<std::string> attribute(const xercesc::Attributes& attributes, const XMLCh* name) const;
  void addError(const XMLReadError& error) { errors_.push_back(error); }
  std::string anhaengeVersion() const;

  bool rootPending_ = true;
  bool leafPending_ = false;
  std::size_t depth_ = 0;  // every open element, also the invisible ones
  KXMLElementTree::Lease tree_;
  std::vector<OpenElement> stack_;
  bool bottomIsAnhaenge_ = false;
  std::u16string text_;
  std::optional<std::string> alias_;
  std::optional<std::string> referenzId_;
  // Reused for every value.
  std::vector<int> indices_;
  std::string value_;
  std::string anhaengeName_;
  struct RootGroupPart {
    std::u16string key;  // the element name it stands for
    std::string name;
  };
  std::vector<RootGroupPart> rootGroupParts_;  // of the root group name, between its slashes

  const std::string datenart_;
  const std::string rootElementName_;
  const bool rootGroupLevelAsRoot_;
  const std::string rootGroupName_;
  const bool readRabeDaten_;
  const XMLReadTargets targets_;
  ILogger* const logger_;
  std::vector<XMLReadError>& errors_;
  UniversalStringTranscoder transcoder_;
};

}  // namespace dravelrules_51_0
