#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "base/ThreadKept.h"
#include "util/xml/XmlPath.h"
#include "util/xml/XmlSafeReader.h"
#include "util/xml/XmlTranscoding.h"

namespace olva::util::xml {

// Offsets of an open element.
struct OpenElement {
  std::int32_t contentStart;  // just after the start tag
  std::int32_t tagStart;      // where the start tag's token began
};

// Room for the depth of most documents at once.
inline constexpr std::size_t kUsualDepth = 16;

// Counts the same-named children of each open element, all levels on one
// stack, so that counting reuses the stack's room. A level with many names
// keeps the names beyond the first few in a map.
class SiblingCounters {
 public:
  void reserve(std::size_t depth);
  // As new, with the room kept unless it grew large.
  void restart();
  // The 1-based position of a child of the innermost open element.
  std::int32_t count(std::string_view name);
  // The element just counted opens: its children are counted from now.
  void open() { frames_.push_back({counts_.size(), nullptr}); }
  // The innermost open element ends; the document level stays.
  void close();

 private:
  static constexpr std::size_t LISTED = 32;
  static constexpr std::size_t KEPT_COUNTS = 1024;
  struct Count {
    std::string name;
    std::int32_t count;
  };
  struct Frame {
    std::size_t begin;  // the level's first entry in counts_
    std::unique_ptr<std::map<std::string, std::int32_t, std::less<>>> more;
  };
  std::vector<Count> counts_;
  std::vector<Frame> frames_ = initialFrames();

  static std::vector<Frame> initialFrames();
};

using NamespaceScope = std::map<std::string, std::string>;

// The stacks that follow the open elements of a document. Their room is
// kept for the thread's next document, which takes them as new.
struct XmlParserStacks {
  XmlParserStacks();
  // As new, with the room kept.
  void restart();

  SiblingCounters siblingCounters;
  std::vector<OpenElement> elementStack;
  XmlPath currentPath;
  std::vector<NamespaceScope> namespaceScopes;  // the document level's first
};

// The parser and the state of one document across reads.
class XmlParserContext {
 public:
  // Throws std::runtime_error when the parser has no UTF-8 transcoder.
  XmlParserContext();
  XmlParserContext(const XmlParserContext&) = delete;
  XmlParserContext& operator=(const XmlParserContext&) = delete;
  ~XmlParserContext();

  const XmlTranscoderHandle& getTranscoder() const { return transcoder_; }
  xercesc::SAX2XMLReader* getReader() const { return lease_ ? &lease_->get() : reader_; }
  // Takes ownership.
  void setReader(xercesc::SAX2XMLReader* reader);
  // Reads with the thread's kept safe reader (with namespaces) until the
  // context ends; an unfinished progressive scan is then reset.
  void leaseReader();
  // The reads of the document so far ended as on a new reader: the leased
  // reader may be kept, unless discarded.
  void leasedReaderSucceeded();
  // After a failed read: the leased reader is not kept.
  void discardLeasedReader();
  void setScanStarted() { scanStarted_ = true; }
  xercesc::XMLPScanToken& getScanToken() { return scanToken_; }
  std::int32_t getOffset() const { return offset_; }
  void setOffset(std::int32_t offset) { offset_ = offset; }
  SiblingCounters& getSiblingCounters() { return stacks_.siblingCounters; }
  std::vector<OpenElement>& getElementStack() { return stacks_.elementStack; }
  XmlPath& getCurrentPath() { return stacks_.currentPath; }
  const std::string& getEncoding() const { return encoding_; }
  void setEncoding(std::string encoding) { encoding_ = std::move(encoding); }
  bool getMore() const { return more_; }
  void setMore(bool more) { more_ = more; }
  std::int32_t getLastCopiedOffset() const { return lastCopiedOffset_; }
  std::vector<NamespaceScope>& getNamespaceScopes() { return stacks_.namespaceScopes; }

 private:
  XmlTranscoderHandle transcoder_;
  xercesc::SAX2XMLReader* reader_ = nullptr;
  std::optional<SafeReaderLease<true>> lease_;  // in place: no allocation per read
  bool scanStarted_ = false;
  xercesc::XMLPScanToken scanToken_;
  std::int32_t offset_ = 0;
  base::KeptLease<XmlParserStacks> stacksLease_;
  XmlParserStacks& stacks_;
  std::string encoding_;
  bool more_ = true;
  std::int32_t lastCopiedOffset_ = 0;
};

// Owns one context; pass it to several reads to continue in one document.
class XmlParserContextHolder {
 public:
  XmlParserContextHolder() : context_(std::make_unique<XmlParserContext>()) {}
  XmlParserContext* get() const { return context_.get(); }

 private:
  std::unique_ptr<XmlParserContext> context_;
};

}  // namespace olva::util::xml
