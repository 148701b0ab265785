#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <xercesc/framework/XMLDocumentHandler.hpp>

#include "util/xml/XmlTranscoding.h"

namespace olva::util::xml {

// A document handler whose callbacks do nothing.
class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
 public:
  ~AbstractXmlDocumentHandler() override = default;
  void docCharacters(const XMLCh* const, const XMLSize_t, const bool) override {}
  void docComment(const XMLCh* const) override {}
  void docPI(const XMLCh* const, const XMLCh* const) override {}
  void endDocument() override {}
  void endElement(const xercesc::XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) override {}
  void endEntityReference(const xercesc::XMLEntityDecl&) override {}
  void ignorableWhitespace(const XMLCh* const, const XMLSize_t, const bool) override {}
  void resetDocument() override {}
  void startDocument() override {}
  void startElement(const xercesc::XMLElementDecl&, const unsigned int, const XMLCh* const,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>&, const XMLSize_t, const bool, const bool) override {}
  void startEntityReference(const xercesc::XMLEntityDecl&) override {}
  void XMLDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
};

class WrongEncodingException : public std::runtime_error {
 public:
  explicit WrongEncodingException(const std::string& message) : std::runtime_error(message) {}
};

// Equal but for the case of ASCII letters.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// Throws WrongEncodingException when the declared encoding is not the
// expected one (compared in lower case, trimmed of XML white space).
void requireEncoding(const std::string& declared, const std::string& expected);

// Checks that the XML declaration names the expected encoding.
class XmlEncodingHandler : public AbstractXmlDocumentHandler {
 public:
  // An empty expected encoding makes no comparison.
  XmlEncodingHandler(std::string expectedEncoding, XmlTranscoderHandle transcoder);

  // Throws WrongEncodingException for a declared encoding other than the expected one.
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const autoEncoding) override;

  std::string getEncoding() const { return encoding_; }
  bool isEncodingDeclared() const { return declared_; }

 private:
  XmlTranscoderHandle transcoder_;
  std::string expectedEncoding_;
  std::string encoding_ = "UTF-8";
  bool declared_ = false;
};

}  // namespace olva::util::xml
