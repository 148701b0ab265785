/*
 * Makes a cut-out XML fragment readable alone by adding namespace declarations to its first start
 * tag. readRootTag parses only as far as that tag with a leased reader, while RootTagHandler notes
 * the byte at which the tag's name ends and the prefixes it declares. withInScopeNamespaces then
 * inserts the missing bindings as text at that byte and copies the rest unchanged. If no tag could
 * be noted, the fragment is returned as it came.
 */
#include "util/xml/XmlInScopeNamespaces.h"

#include <new>
#include <optional>
#include <set>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/xml/XmlReaderHandler.h"
#include "util/xml/XmlSafeReader.h"
#include "util/xml/XmlStreamWriter.h"
#include "util/xml/XmlTranscoding.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

// The first start tag of a fragment: where its name ends and the prefixes it
// declares.
struct RootTag {
  std::size_t nameEnd = 0;
  // The empty string stands for a declaration of the default namespace.
  std::set<std::string> declared;
};

// Reads the first start tag with namespaces off, so that its declarations are
// plain attributes and prefixes bound outside the fragment are no error.
class RootTagHandler : public DefaultHandler {
 public:
  RootTagHandler(std::string_view fragment, XMLTranscoder& transcoder) : fragment_(fragment), transcoder_(transcoder) {}

  // Must be set before each parse step: the search for the tag starts here, so the same "<name"
  // inside an earlier comment is not taken for it.
  void setTagSearchStart(XMLFilePos offset) { tagSearchStart_ = static_cast<std::size_t>(offset); }
  const std::optional<RootTag>& root() const { return root_; }
  bool done() const { return done_; }

  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                    const Attributes& attributes) override {
    // Set before the tag is located, so that the parse loop ends at the first tag even if its
    // place in the text is not found.
    done_ = true;
    const std::string name = transcodeToUtf8(qname, transcoder_);
    const std::size_t open = fragment_.find('<' + name, tagSearchStart_);
    // For "<a:b x='1'>" at 0 this is 4, the space after the name. If nothing was found the sum
    // wraps around, which does no harm because open is tested before the position is used.
    const std::size_t nameEnd = open + 1 + name.size();
    if (open == std::string_view::npos || nameEnd >= fragment_.size()) return;
    const char next = fragment_[nameEnd];
    // Any other character means that the match is only the beginning of a longer name, as "<a" is
    // in "<ab".
    if (next != ' ' && next != '\t' && next != '\r' && next != '\n' && next != '/' && next != '>') return;
    RootTag tag;
    tag.nameEnd = nameEnd;
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
      const std::string attribute = transcodeToUtf8(attributes.getQName(i), transcoder_);
      if (attribute == "xmlns") tag.declared.insert("");
      if (attribute.compare(0, 6, "xmlns:") == 0) tag.declared.insert(attribute.substr(6));
    }
    root_ = std::move(tag);
  }
  // Stops the parse instead of loading an external entity; readRootTag catches the exception.
  InputSource* resolveEntity(const XMLCh* const, const XMLCh* const) override { throw RefusedXmlInput{"", 0, 0}; }
  void fatalError(const SAXParseException& exception) override { throw exception; }

 private:
  std::string_view fragment_;
  XMLTranscoder& transcoder_;
  std::size_t tagSearchStart_ = 0;
  bool done_ = false;
  std::optional<RootTag> root_;
};

std::optional<RootTag> readRootTag(std::string_view fragment) {
  const std::unique_ptr<XMLTranscoder> transcoder(createTranscoder("UTF-8"));
  if (!transcoder) return std::nullopt;
  SafeReaderLease<false> lease;
  SAX2XMLReader* const reader = &lease.get();
  RootTagHandler handler(fragment, *transcoder);
  reader->setContentHandler(&handler);
  reader->setErrorHandler(&handler);
  reader->setEntityResolver(&handler);
  reader->setLexicalHandler(&handler);
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(fragment.data()), fragment.size(), "XML Fragment", false);
  // The reader works directly on the fragment's bytes, so they must stay valid until parseReset
  // below.
  source.setCopyBufToStream(false);
  source.setEncoding(u"UTF-8");
  // Whatever stops the reading before the tag is read is the kXML reader's to report.
  XMLPScanToken token;
  try {
    bool more = reader->parseFirst(source, token);
    // parseNext advances in small steps, so errors after the first tag are never reached.
    while (more && !handler.done()) {
      handler.setTagSearchStart(reader->getSrcOffset());
      more = reader->parseNext(token);
    }
    lease.readSucceeded();
  } catch (const OutOfMemoryException&) {
    // Lack of memory says nothing about the fragment and must not pass for an unreadable tag.
    throw std::bad_alloc();
  } catch (const XMLException&) {
  } catch (const SAXException&) {
  } catch (const RefusedXmlInput&) {
  }
  // The kept reader lets go of the fragment; a scan that never got going has nothing to reset.
  try {
    reader->parseReset(token);
  } catch (...) {
  }
  return handler.root();
}

}  // namespace

std::string withInScopeNamespaces(std::string_view fragment, const NamespaceScope& scope) {
  if (scope.empty()) return std::string(fragment);
  const std::optional<RootTag> root = readRootTag(fragment);
  if (!root) return std::string(fragment);
  std::string declarations;
  for (const auto& [prefix, uri] : scope) {
    // The tag's own binding wins, and a second declaration of the same prefix would make the tag
    // ill-formed.
    if (root->declared.count(prefix) != 0) continue;
    // The leading space separates each declaration from the name or the one before: "p" bound to
    // "urn:x" gives " xmlns:p="urn:x"".
    declarations.append(prefix.empty() ? " xmlns" : " xmlns:" + prefix).append("=\"");
    appendEscapedAttributeValue(declarations, uri);
    declarations.push_back('"');
  }
  std::string out;
  out.reserve(fragment.size() + declarations.size());
  // With nameEnd 4, "<a:b/>" becomes "<a:b xmlns:p="urn:x"/>".
  out.append(fragment.substr(0, root->nameEnd)).append(declarations).append(fragment.substr(root->nameEnd));
  return out;
}

}  // namespace olva::util::xml
