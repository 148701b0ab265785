#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "util/xml/TransformationFunctionMap.h"
#include "util/xml/XmlIdPath.h"
#include "util/xml/XmlParserContext.h"
#include "util/xml/XmlPath.h"
#include "util/xml/XmlQuery.h"
#include "util/xml/XmlQueryPlan.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlSubtreeHandler.h"

namespace olva::util::xml {

// Input the reader refuses (a DOCTYPE declaration, an external resource,
// nesting beyond the depth limit); recorded like a fatal parse error.
struct RefusedXmlInput {
  std::string message;
  XMLFileLoc line;
  XMLFileLoc column;
};

// Follows the current element path through the parser's events and records
// spans of the document where the query paths match.
class XmlReaderHandler : public xercesc::DefaultHandler {
 public:
  // offsetBase: the bytes at the document's start that the parser's source
  // offsets do not count (a byte order mark).
  // subtrees: the elements whose content goes to another handler, or null.
  XmlReaderHandler(const char* document, std::int32_t length, std::int32_t offsetBase, const XmlQueryPlan& plan,
                   const std::string& stopPath, XmlParserContext& context, TransformationFunctionMap& transformations,
                   std::string* output, const XmlSubtrees* subtrees = nullptr);

  static constexpr const char* DOCTYPE_REFUSED = "Eine DOCTYPE-Deklaration ist in den XML-Daten nicht zulaessig";
  static constexpr const char* TRAILING_BYTES_REFUSED = "Nach dem Wurzelelement folgen Zeichen, die kein XML sind";
  // Throws RefusedXmlInput at the current position.
  [[noreturn]] void refuseDoctype() const { refuse(DOCTYPE_REFUSED); }

  void setPreviousOffset(std::int32_t offset) { previousOffset_ = offset; }
  // For a read in one pass, without a source offset before each token: the
  // handler finds where a tag begins in the document itself, which needs a
  // form in which the byte of '<' stands for nothing else. The reader's
  // handlers of the XML declaration (version may be null) are removed at
  // the root element, so that they hear nothing of the document's content.
  void readInOnePass(xercesc::SAX2XMLReader& reader, xercesc::XMLDocumentHandler* encoding,
                     xercesc::XMLDocumentHandler* version);
  // The parser's source offset as an offset into the document.
  std::int32_t documentOffset() const;
  bool isStopped() const { return stopped_; }
  // Below the top of a taken-over element no token begins a query match or
  // that element's end: its offset is not needed.
  bool needsTokenOffsets() const { return subtreeDepth_ <= 1; }
  // Where the parser ended the document, -1 before it did.
  std::int32_t getEndOffset() const { return endOffset_; }
  // Hands over the rows of the children of the query's root node collected so far.
  std::vector<XmlResultRow> takeRows();
  // Appends the rest of the document to the transformation output.
  void finishOutput();

  void setDocumentLocator(const xercesc::Locator* const locator) override { locator_ = locator; }
  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void endDocument() override;
  void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;
  void endPrefixMapping(const XMLCh* const prefix) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void processingInstruction(const XMLCh* const target, const XMLCh* const data) override;
  void comment(const XMLCh* const chars, const XMLSize_t length) override;
  void startCDATA() override;
  void endCDATA() override;
  void warning(const xercesc::SAXParseException& exception) override;
  void error(const xercesc::SAXParseException& exception) override;
  void fatalError(const xercesc::SAXParseException& exception) override;
  xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

 private:
  using Node = XmlQueryPlan::Node;
  // An element outside a taken-over one, and its end.
  [[gnu::noinline]] void startOwnElement(const XMLCh* localname, const xercesc::Attributes& attributes);
  [[gnu::noinline]] void endOwnElement(const XMLCh* qname);
  [[noreturn, gnu::cold, gnu::noinline]] void refuseDepth() const;
  bool isCurrentPath(const XmlPath& path);
  // The node's path against the current path (as XmlPath::match); the steps
  // before `from` are known to match.
  int matchCurrent(const Node& node, std::size_t from) const;
  // Records a match of each of the nodes whose path is the current path.
  bool recordEnding(const std::vector<const Node*>& nodes, std::int32_t start, std::int32_t length,
                    std::int32_t elementStart, std::int32_t elementEnd);
  // Records a match of the node when its row has room.
  bool recordMatch(const Node& node, std::int32_t start, std::int32_t length, std::int32_t elementStart,
                   std::int32_t elementEnd);
  bool recordMatches(const Node& node, std::int32_t start, std::int32_t length, std::int32_t elementStart,
                     std::int32_t elementEnd);
  void attachRow(const Node& node);
  // The node and its descendants receive no matches until they match again.
  void detachRows(const Node& node);
  bool allRead(const Node& node) const;
  void recordAttributes(const xercesc::Attributes& attributes, std::int32_t tagStart, std::int32_t tagEnd);
  void transformStartTag();
  void transformEndTag(const std::string& qualifiedName, std::int32_t endTagStart, std::int32_t now);
  std::string utf8(const XMLCh* text) const;
  // The name as UTF-8: in the buffer when it is ASCII and fits, else in spare.
  std::string_view nameView(const XMLCh* text, std::string& spare);
  // At the root element: the declaration's handlers are removed.
  [[gnu::noinline]] void endProlog();
  // The offset of the last '<' before the offset, or the offset itself when there is none.
  std::int32_t tagStartBefore(std::int32_t offset) const;
  [[noreturn]] void refuse(const std::string& message) const;

  const char* document_;
  std::int32_t length_;
  std::int32_t offsetBase_;
  XmlParserContext& context_;
  xercesc::XMLTranscoder& transcoder_;
  const xercesc::Locator* locator_ = nullptr;
  std::int32_t previousOffset_ = 0;
  bool onePass_ = false;
  // Until the root element: the reader with the declaration's handlers.
  xercesc::SAX2XMLReader* prologReader_ = nullptr;
  xercesc::XMLDocumentHandler* declarationHandlers_[2] = {nullptr, nullptr};
  const XmlQueryPlan& plan_;
  XmlResultRow rootRow_;
  // Per node of the plan: the row that receives its matches now, or null.
  std::vector<XmlResultRow*> rows_;
  // The current path's steps by their names' ids, when the plan matches by ids.
  // An attribute's step may follow the deepest element's.
  XmlIdPath<XmlResultSet::MAX_DEPTH + 1> currentIds_;
  char nameBuffer_[64];
  XmlPath stopPath_;
  bool stopped_ = false;
  std::int32_t endOffset_ = -1;
  TransformationFunctionMap& transformations_;
  std::vector<XmlPath> transformationPaths_;
  std::string* output_;
  std::int32_t lastCopiedOffset_;
  // The element taken over now: its depth (1 for itself, 0 outside), the
  // handler of its content, and the handler of the events at this depth
  // (inside a child of the content the child's handler, if it has one).
  XmlSubtreeHandler* subtreeHandler_ = nullptr;
  XmlPath subtreePath_;
  std::size_t subtreeDepth_ = 0;
  std::size_t subtreeDepthLimit_ = 0;  // the depth at which an element in it is refused
  xercesc::DefaultHandler* subtreeContent_ = nullptr;
  xercesc::DefaultHandler* subtreeEvents_ = nullptr;
};

}  // namespace olva::util::xml
