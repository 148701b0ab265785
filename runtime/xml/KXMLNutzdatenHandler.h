#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "runtime/execution/ILogger.h"
#include "runtime/xml/IXMLReader.h"
#include "runtime/xml/UniversalStringTranscoder.h"

namespace dravelrules_51_0 {

// Input the reader refuses outright (a DOCTYPE, an external resource,
// nesting beyond the limit); ends the parse like a fatal error.
struct RefusedKXMLInput {
  std::string message;
};

// Turns the parser's events of one payload into values keyed by element path
// and repetition indices per parent instance. One handler per document.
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
  using ChildNames = std::set<std::string, std::less<>>;
  struct OpenElement {
    std::size_t pathLength;  // length of the path before this element
    int occurrence;          // its number among the elements of its path
    ChildNames* childNames;  // of its path; map nodes stay where they are
  };

  void startRoot(const std::string& name, const xercesc::Attributes& attributes);
  void readAnhaengeVersion(const xercesc::Attributes& attributes);
  void push(const std::string& stackName);
  void addValue();
  void pop();
  std::optional<std::string> attribute(const xercesc::Attributes& attributes, const XMLCh* name) const;
  void addError(const XMLReadError& error) { errors_.push_back(error); }
  std::string anhaengeVersion() const;

  bool rootPending_ = true;
  bool leafPending_ = false;
  std::size_t depth_ = 0;  // every open element, also the invisible ones
  // Path of the stacked elements ("/A/B") and the stack itself.
  std::string path_;
  std::vector<OpenElement> stack_;
  std::string bottomName_;
  std::unordered_map<std::string, ChildNames> childNames_;
  std::unordered_map<std::string, int> occurrences_;
  std::string childPath_;  // reused when the counts of the children are reset
  std::u16string text_;
  std::optional<std::string> alias_;
  std::optional<std::string> referenzId_;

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
