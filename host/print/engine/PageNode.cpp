/*
 * Parses a page description with Xerces' SAX2 reader and builds a tree of its elements, which owns
 * its nodes from the root down. The builder keeps a stack of the open elements: a start tag hangs
 * a new node into the topmost one, text is added to it, an end tag takes it off. Settings and
 * handlers must be in place before the parse starts. Handlers refuse input by throwing, which ends
 * the parse and frees the partial tree.
 */
#include "host/print/engine/PageNode.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include "host/print/PrintBase.h"

namespace olva::print2::engine {

using namespace xercesc;

std::string PageNode::attribute(const std::string& key) const {
  const auto it = attributes.find(key);
  return it == attributes.end() ? std::string() : it->second;
}

const PageNode* PageNode::child(const std::string& childName) const {
  for (const auto& c : children) {
    if (c->name == childName) return c.get();
  }
  return nullptr;
}

std::vector<const PageNode*> PageNode::childrenNamed(const std::string& childName) const {
  std::vector<const PageNode*> found;
  for (const auto& c : children) {
    if (c->name == childName) found.push_back(c.get());
  }
  return found;
}

namespace {

std::string utf8(const XMLCh* text) {
  if (text == nullptr) return std::string();
  TranscodeToStr out(text, "UTF-8");
  return std::string(reinterpret_cast<const char*>(out.str()), out.length());
}

class TreeBuilder : public DefaultHandler {
 public:
  void startElement(const XMLCh*, const XMLCh* localname, const XMLCh*, const Attributes& attrs) override {
    auto node = std::make_unique<PageNode>();
    node->name = utf8(localname);
    // Keys are local names without prefix; of two attributes with the same local name the later
    // one stays.
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i) node->attributes[utf8(attrs.getLocalName(i))] = utf8(attrs.getValue(i));
    // The stack needs the address after ownership has moved to the parent or to root_.
    PageNode* raw = node.get();
    if (stack_.empty()) {
      root_ = std::move(node);
    } else {
      stack_.back()->children.push_back(std::move(node));
    }
    stack_.push_back(raw);
    // 64 nested elements pass, the 65th throws; this also bounds the recursion of code that walks
    // the tree.
    if (stack_.size() > kMaxDepth) throw PrintException("Seitenbeschreibung zu tief verschachtelt", __FILE__, __LINE__);
  }
  void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override { stack_.pop_back(); }
  void characters(const XMLCh* chars, const XMLSize_t length) override {
    if (!stack_.empty()) {
      // The parser may deliver an element's text in pieces, and a piece need not end in a zero;
      // hence the terminated copy and the appending.
      std::basic_string<XMLCh> part(chars, length);
      stack_.back()->text += utf8(part.c_str());
    }
  }
  void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override {
    throw PrintException("Die Seitenbeschreibung enthaelt eine DOCTYPE-Deklaration", __FILE__, __LINE__);
  }
  InputSource* resolveEntity(const XMLCh*, const XMLCh*) override {
    throw PrintException("Externe Ressourcen sind in der Seitenbeschreibung nicht erlaubt", __FILE__, __LINE__);
  }
  void fatalError(const SAXParseException& e) override {
    throw PrintException("Seitenbeschreibung fehlerhaft (Zeile " + std::to_string(e.getLineNumber()) + "): " +
                             utf8(e.getMessage()),
                         __FILE__, __LINE__);
  }
  // Errors the parser could recover from end the parse as well.
  void error(const SAXParseException& e) override { fatalError(e); }

  std::unique_ptr<PageNode> take() { return std::move(root_); }

 private:
  static constexpr std::size_t kMaxDepth = 64;
  std::unique_ptr<PageNode> root_;
  std::vector<PageNode*> stack_;
};

// Keeps Xerces initialised while it is used.
struct XercesScope {
  XercesScope() { XMLPlatformUtils::Initialize(); }
  ~XercesScope() { XMLPlatformUtils::Terminate(); }
};

}  // namespace

std::unique_ptr<PageNode> parsePageDescription(const std::string& xml) {
  // Page descriptions never need a document type; one is refused before parsing.
  if (xml.find("<!DOCTYPE") != std::string::npos) {
    throw PrintException("Die Seitenbeschreibung enthaelt eine DOCTYPE-Deklaration", __FILE__, __LINE__);
  }
  // Declared first and so destroyed last: reader and source must be gone before Terminate, also
  // when a handler throws.
  const XercesScope xerces;
  std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader->setFeature(XMLUni::fgXercesSchema, false);
  SecurityManager security;
  security.setEntityExpansionLimit(100);
  // The reader keeps the pointer, so security has to live until the parse is over.
  reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
  TreeBuilder builder;
  reader->setContentHandler(&builder);
  reader->setErrorHandler(&builder);
  // startDTD is a lexical event and arrives only through this handler; it also catches a
  // declaration in UTF-16, which the byte search above does not match.
  reader->setLexicalHandler(&builder);
  reader->setEntityResolver(&builder);
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "seitenbeschreibung");
  reader->parse(source);
  auto root = builder.take();
  if (!root) throw PrintException("Seitenbeschreibung ist leer", __FILE__, __LINE__);
  return root;
}

}  // namespace olva::print2::engine
