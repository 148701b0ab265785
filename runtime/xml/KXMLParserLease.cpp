#include "runtime/xml/KXMLParserLease.h"

#include <algorithm>
#include <iterator>
#include <memory>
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

#include "runtime/xml/KXMLNutzdatenHandler.h"
#include "runtime/xml/XercesBlockPool.h"

namespace dravelrules_51_0 {

using xercesc::XMLPlatformUtils;

namespace {

// Entity references a payload may expand in total (none are declared, as a
// DOCTYPE is refused; this bounds what the parser would do otherwise).
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

// Refuses every DOCTYPE declaration before anything of it is processed, and
// an XML declaration of another version than 1.0: a payload in a transfer
// document is read as XML 1.0 whatever that document declares, and the
// writer writes only what XML 1.0 can hold.
class DoctypeRefusingReader : public xercesc::SAX2XMLReaderImpl {
 public:
  explicit DoctypeRefusingReader(xercesc::MemoryManager* manager) : SAX2XMLReaderImpl(manager) {}
  void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                   const bool) override {
    throw RefusedKXMLInput{"Eine DOCTYPE-Deklaration ist im kXML nicht zulaessig"};
  }
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const autoEncoding) override {
    if (version != nullptr && *version != 0 && std::u16string_view(version) != u"1.0") {
      otherVersion_ = true;
      throw RefusedKXMLInput{"Im kXML ist nur die XML-Version 1.0 zulaessig"};
    }
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, autoEncoding);
  }
  // After a declaration of another version the parser reads the next
  // document that declares none in that version, too.
  bool metOtherVersion() const { return otherVersion_; }

 private:
  bool otherVersion_ = false;
};

// The memory of kept readers: never destroyed, so that a reader stays whole
// whatever the parser library's session does.
class LastingMemoryManager final : public xercesc::MemoryManager {
 public:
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

xercesc::MemoryManager* lastingMemoryManager() {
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

void configure(xercesc::SAX2XMLReader& reader, xercesc::SecurityManager& securityManager) {
  using xercesc::XMLUni;
  reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  // Schema hints in a payload are never followed.
  reader.setFeature(XMLUni::fgXercesSchema, false);
  reader.setFeature(XMLUni::fgXercesLoadSchema, false);
  securityManager.setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
  reader.setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
}

}  // namespace

struct KXMLParserLease::Entry {
  Entry() : reader(new (lastingMemoryManager()) DoctypeRefusingReader(lastingMemoryManager())) {
    configure(*reader, securityManager);
  }

  xercesc::SecurityManager securityManager;
  std::unique_ptr<DoctypeRefusingReader> reader;
  Session session = Session::current();
  bool busy = false;
};

namespace {

// A reader of an ended session is left alone, reachable: destroying it would
// reach into the library's state of that session.
void drop(KXMLParserLease::Entry*& entry) {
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

struct KeptReader {
  KXMLParserLease::Entry* entry = nullptr;
  ~KeptReader() { drop(entry); }
};

thread_local KeptReader keptReader;

}  // namespace

KXMLParserLease::KXMLParserLease() : entry_(nullptr), cached_(false) {
  Entry*& kept = keptReader.entry;
  if (kept != nullptr && !kept->busy && !(kept->session == Session::current())) drop(kept);
  if (kept == nullptr) kept = new Entry;
  if (kept->busy) {
    entry_ = new Entry;
    return;
  }
  entry_ = kept;
  cached_ = true;
  entry_->busy = true;
}

KXMLParserLease::~KXMLParserLease() {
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
  if ((!keep_ || entry_->reader->metOtherVersion()) && keptReader.entry == entry_) drop(keptReader.entry);
}

xercesc::SAX2XMLReader& KXMLParserLease::get() const { return *entry_->reader; }

}  // namespace dravelrules_51_0
