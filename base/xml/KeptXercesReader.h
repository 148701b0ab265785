#pragma once

// Xerces SAX2 readers kept per thread for the next read, of the parser
// library's session they were made in.

#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "base/ThreadKept.h"
#include "base/xml/SafeReaderSetup.h"
#include "base/xml/XercesBlockPool.h"
#include "base/xml/XercesSession.h"

namespace olva::base {

// A reader made in lasting memory. The parser reads every later document that
// declares no version in the version of the last declaration it read, so a
// reader that met another version than 1.0 is not kept.
class KeptXercesReader : public xercesc::SAX2XMLReaderImpl {
 public:
  KeptXercesReader() : SAX2XMLReaderImpl(LastingXercesMemory::instance()) {}
  bool metOtherVersion() const { return otherVersion_; }

 protected:
  // Notes the version of an XML declaration; true when it is another than 1.0.
  bool noteVersion(const XMLCh* version) {
    if (version == nullptr || *version == 0 || std::u16string_view(version) == u"1.0") return false;
    otherVersion_ = true;
    return true;
  }

 private:
  bool otherVersion_ = false;
};

// A reader with its security manager.
struct KeptReaderEntry final : XercesSessionObject::Held {
  xercesc::SecurityManager securityManager;
  std::unique_ptr<KeptXercesReader> reader;
};

// A safe reader of class Reader in lasting memory.
template <class Reader>
std::unique_ptr<XercesSessionObject::Held> makeKeptReaderEntry(const SafeReaderOptions& options) {
  auto entry = std::make_unique<KeptReaderEntry>();
  entry->reader.reset(new (LastingXercesMemory::instance()) Reader);
  configureSafeReader(*entry->reader, entry->securityManager, options);
  return entry;
}

// The thread's reader of the kind Tag for one read, made by make() (see
// makeKeptReaderEntry) when there is none of this session; a read inside a
// read gets a reader of its own. The reader is kept for the next read only
// after readSucceeded() and no discard(): a failed read may leave state in
// it that a later read would inherit. Giving the reader back detaches every
// handler the read set.
template <class Tag>
class KeptReaderLease {
  using Kept = ThreadKept<XercesSessionObject, 1, Tag>;

 public:
  template <class Make>
  explicit KeptReaderLease(const Make& make) : object_(Kept::take()) {
    if (object_ != nullptr && !object_->claim()) object_.reset();
    if (object_ == nullptr) object_ = std::make_unique<XercesSessionObject>(make);
    reader_ = static_cast<KeptReaderEntry&>(object_->held()).reader.get();
  }
  ~KeptReaderLease() {
    reader_->setContentHandler(nullptr);
    reader_->setErrorHandler(nullptr);
    reader_->setEntityResolver(nullptr);
    reader_->setLexicalHandler(nullptr);
    object_->release();
    if (succeeded_ && !discarded_ && !reader_->metOtherVersion()) Kept::keep(std::move(object_));
  }
  KeptReaderLease(const KeptReaderLease&) = delete;
  KeptReaderLease& operator=(const KeptReaderLease&) = delete;

  KeptXercesReader& reader() const { return *reader_; }
  // The read ended as a read of a new reader ends: the reader may be kept.
  void readSucceeded() { succeeded_ = true; }
  // The reader is not kept, whatever follows.
  void discard() { discarded_ = true; }

 private:
  std::unique_ptr<XercesSessionObject> object_;
  KeptXercesReader* reader_;
  bool succeeded_ = false;
  bool discarded_ = false;
};

}  // namespace olva::base
