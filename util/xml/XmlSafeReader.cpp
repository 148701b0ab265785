#include "util/xml/XmlSafeReader.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "runtime/xml/XercesBlockPool.h"
#include "util/xml/XmlReaderHandler.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

// Entity references a document may expand in total.
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

class DoctypeRefusingReader : public SAX2XMLReaderImpl {
 public:
  explicit DoctypeRefusingReader(MemoryManager* manager) : SAX2XMLReaderImpl(manager) {}
  void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override {
    if (auto* handler = dynamic_cast<XmlReaderHandler*>(getContentHandler())) handler->refuseDoctype();
    throw RefusedXmlInput{XmlReaderHandler::DOCTYPE_REFUSED, 0, 0};
  }
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const autoEncoding) override {
    if (version != nullptr && *version != 0 && std::u16string_view(version) != u"1.0") otherVersion_ = true;
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, autoEncoding);
  }
  // After a declaration of another version the parser reads the next
  // document that declares none in that version, too.
  bool metOtherVersion() const { return otherVersion_; }

 private:
  bool otherVersion_ = false;
};

void configure(SAX2XMLReader& reader, SecurityManager& securityManager, bool namespaces) {
  reader.setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  reader.setFeature(XMLUni::fgXercesSchema, false);
  reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, namespaces);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  reader.setFeature(XMLUni::fgXercesLoadSchema, false);
  reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  securityManager.setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
  reader.setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
}

// The memory of kept readers: never destroyed, so that a reader stays whole
// whatever the parser library's session does.
class LastingMemoryManager final : public MemoryManager {
 public:
  MemoryManager* getExceptionMemoryManager() override { return this; }
  void* allocate(XMLSize_t size) override {
    try {
      return dravelrules_51_0::XercesBlockPool::allocate(size);
    } catch (const std::bad_alloc&) {
      throw OutOfMemoryException();
    }
  }
  void deallocate(void* p) override { dravelrules_51_0::XercesBlockPool::deallocate(p); }
};

MemoryManager* lastingMemoryManager() {
  static auto* const manager = new LastingMemoryManager;
  return manager;
}

// The parser library's session from its initialisation to its termination,
// told apart by the objects the library makes for it.
struct Session {
  const void* objects[5];
  static Session current() {
    return {{XMLPlatformUtils::fgMemoryManager, XMLPlatformUtils::fgTransService, XMLPlatformUtils::fgMutexMgr,
             XMLPlatformUtils::fgAtomicMutex, XMLPlatformUtils::fgNetAccessor}};
  }
  bool operator==(const Session& other) const {
    return std::equal(std::begin(objects), std::end(objects), std::begin(other.objects));
  }
};

void detachHandlers(SAX2XMLReader& reader) {
  reader.setContentHandler(nullptr);
  reader.setErrorHandler(nullptr);
  reader.setEntityResolver(nullptr);
  reader.setLexicalHandler(nullptr);
}

}  // namespace

// A reader with its security manager, made in the memory that outlasts the
// parser library's sessions.
struct SafeReaderLease::Entry {
  explicit Entry(bool namespaces) : reader(new (lastingMemoryManager()) DoctypeRefusingReader(lastingMemoryManager())) {
    configure(*reader, securityManager, namespaces);
  }

  SecurityManager securityManager;
  std::unique_ptr<DoctypeRefusingReader> reader;
  Session session = Session::current();
  bool busy = false;
};

namespace {

// The kept readers of one thread, by namespace setting.
struct KeptReaders {
  SafeReaderLease::Entry* entries[2] = {nullptr, nullptr};

  ~KeptReaders() {
    for (SafeReaderLease::Entry*& entry : entries) drop(entry);
  }
  // A reader of an ended session is left alone, reachable: destroying it
  // would reach into the library's state of that session.
  static void drop(SafeReaderLease::Entry*& entry) {
    if (entry == nullptr) return;
    if (!entry->busy && entry->session == Session::current()) {
      delete entry;
    } else {
      static auto* const mutex = new std::mutex;
      static auto* const abandoned = new std::vector<const void*>;
      const std::lock_guard<std::mutex> lock(*mutex);
      abandoned->push_back(entry);
    }
    entry = nullptr;
  }
};

thread_local KeptReaders keptReaders;

}  // namespace

SafeReaderLease::SafeReaderLease(bool namespaces) : entry_(nullptr), cached_(false) {
  SafeReaderLease::Entry*& kept = keptReaders.entries[namespaces ? 1 : 0];
  if (kept != nullptr && !kept->busy && !(kept->session == Session::current())) KeptReaders::drop(kept);
  if (kept == nullptr) kept = new Entry(namespaces);
  if (kept->busy) {
    entry_ = new Entry(namespaces);
    return;
  }
  entry_ = kept;
  cached_ = true;
  entry_->busy = true;
}

SafeReaderLease::~SafeReaderLease() {
  detachHandlers(*entry_->reader);
  if (!cached_) {
    delete entry_;
    return;
  }
  entry_->busy = false;
  if (keep_ && !entry_->reader->metOtherVersion()) return;
  for (Entry*& kept : keptReaders.entries) {
    if (kept == entry_) KeptReaders::drop(kept);
  }
}

SAX2XMLReader& SafeReaderLease::get() const { return *entry_->reader; }

}  // namespace olva::util::xml
