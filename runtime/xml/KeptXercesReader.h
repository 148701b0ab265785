#pragma once

// Xerces SAX2 readers kept per thread for the next read. Header-only: the
// kXML reader and the query reader live in libraries that do not link each
// other.

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "runtime/xml/XercesBlockPool.h"

namespace dravelrules_51_0 {

// The memory of kept readers: never destroyed, so that a reader stays whole
// whatever the parser library's session does.
class LastingXercesMemory final : public xercesc::MemoryManager {
 public:
  static xercesc::MemoryManager* instance() {
    static auto* const manager = new LastingXercesMemory;
    return manager;
  }
  MemoryManager* getExceptionMemoryManager() override { return this; }
  void* allocate(XMLSize_t size) override {
    try {
      return XercesBlockPool::allocate(size);
    } catch (const std::bad_alloc&) {
      throw xercesc::OutOfMemoryException();
    }
  }
  void deallocate(void* p) override { XercesBlockPool::deallocate(p); }
};

// The parser library's session from its initialisation to its termination,
// told apart by the objects the library makes for it.
struct XercesSession {
  const void* objects[5];
  static XercesSession current() {
    using xercesc::XMLPlatformUtils;
    return {{XMLPlatformUtils::fgMemoryManager, XMLPlatformUtils::fgTransService, XMLPlatformUtils::fgMutexMgr,
             XMLPlatformUtils::fgAtomicMutex, XMLPlatformUtils::fgNetAccessor}};
  }
  bool operator==(const XercesSession& other) const {
    return std::equal(std::begin(objects), std::end(objects), std::begin(other.objects));
  }
};

// A reader made in lasting memory. After a declaration of another XML
// version than 1.0 the parser reads the next document that declares none in
// that version, too, so such a reader is not kept.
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

// A reader with its security manager and the session it was made in.
struct KeptReaderEntry {
  explicit KeptReaderEntry(std::unique_ptr<KeptXercesReader> made) : reader(std::move(made)) {}
  xercesc::SecurityManager securityManager;
  std::unique_ptr<KeptXercesReader> reader;
  XercesSession session = XercesSession::current();
  bool busy = false;
};

// A reader of class Reader in lasting memory, set up by
// configure(reader, securityManager).
template <class Reader, class Configure>
KeptReaderEntry* makeKeptReaderEntry(const Configure& configure) {
  std::unique_ptr<KeptXercesReader> reader(new (LastingXercesMemory::instance()) Reader);
  auto entry = std::make_unique<KeptReaderEntry>(std::move(reader));
  configure(*entry->reader, entry->securityManager);
  return entry.release();
}

// One thread's kept reader of one kind.
class KeptReaderSlot {
 public:
  KeptReaderSlot() = default;
  KeptReaderSlot(const KeptReaderSlot&) = delete;
  KeptReaderSlot& operator=(const KeptReaderSlot&) = delete;
  ~KeptReaderSlot() { drop(); }

  KeptReaderEntry*& entry() { return entry_; }
  // A reader of an ended session or still in use is left alone, reachable:
  // destroying it would reach into the library's state of that session.
  void drop() {
    if (entry_ == nullptr) return;
    if (!entry_->busy && entry_->session == XercesSession::current()) {
      delete entry_;
    } else {
      static auto* const mutex = new std::mutex;
      static auto* const abandoned = new std::vector<const void*>;
      const std::lock_guard<std::mutex> lock(*mutex);
      abandoned->push_back(entry_);
    }
    entry_ = nullptr;
  }

 private:
  KeptReaderEntry* entry_ = nullptr;
};

// The slot's reader for one read, made (by make(), a configured
// KeptReaderEntry*) when there is none of this session; a read inside a
// read gets a reader of its own. Giving the reader back detaches every
// handler the read set.
class KeptReaderLease {
 public:
  template <class Make>
  KeptReaderLease(KeptReaderSlot& slot, Make make) : slot_(slot) {
    KeptReaderEntry*& kept = slot.entry();
    if (kept != nullptr && !kept->busy && !(kept->session == XercesSession::current())) slot.drop();
    if (kept == nullptr) kept = make();
    if (kept->busy) {
      entry_ = make();
      return;
    }
    entry_ = kept;
    cached_ = true;
    entry_->busy = true;
  }
  ~KeptReaderLease() {
    xercesc::SAX2XMLReader& reader = *entry_->reader;
    reader.setContentHandler(nullptr);
    reader.setErrorHandler(nullptr);
    reader.setEntityResolver(nullptr);
    reader.setLexicalHandler(nullptr);
    if (!cached_) {
      delete entry_;
      return;
    }
    entry_->busy = false;
    if ((!keep_ || entry_->reader->metOtherVersion()) && slot_.entry() == entry_) slot_.drop();
  }
  KeptReaderLease(const KeptReaderLease&) = delete;
  KeptReaderLease& operator=(const KeptReaderLease&) = delete;

  KeptXercesReader& reader() const { return *entry_->reader; }
  // The reader is not kept (after an out-of-memory failure its state is unknown).
  void discard() { keep_ = false; }

 private:
  KeptReaderSlot& slot_;
  KeptReaderEntry* entry_ = nullptr;
  bool cached_ = false;
  bool keep_ = true;
};

}  // namespace dravelrules_51_0
