/*
 * Ties objects made of parser state to the library session they were made in. Constructing one
 * links it into a list and, unless listening() already holds, puts a listener in the net
 * accessor's place. When the library deletes that listener, endSession() destroys what idle
 * objects hold and marks those in use as left. If the listener was replaced instead, the next
 * claim() or construction marks the old objects as left. The list and changes of the listener are
 * guarded by one mutex, while claim() and release() settle an object's state by atomic exchanges.
 */
#include "base/xml/XercesSession.h"

#include <pthread.h>

#include <mutex>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLNetAccessor.hpp>
#include <xercesc/util/XMLURL.hpp>

namespace olva::base {

// The objects of the session and what ends them; one mutex, which a child
// of fork gets unlocked.
class XercesSessionObjects {
 public:
  static std::mutex& mutex() {
    static std::mutex* const made = [] {
      auto* m = new std::mutex;
      // The forking thread takes the mutex first, so no other thread is halfway through a list
      // change when the memory is copied; parent and child then each unlock their own copy.
      pthread_atfork([] { mutex().lock(); }, [] { mutex().unlock(); }, [] { mutex().unlock(); });
      return m;
    }();
    return *made;
  }

  // Under the mutex.
  static void add(XercesSessionObject& object);
  static void remove(XercesSessionObject& object);
  static void enterSession();
  // The session ended: idle objects are destroyed, the others left.
  static void endSession(const xercesc::XMLNetAccessor* listener);
  // After the net accessor was replaced by someone else: whether the session
  // ended is unknown, so every object is left.
  static void leaveAll();
  static bool listening() {
    return listener.load(std::memory_order_acquire) == xercesc::XMLPlatformUtils::fgNetAccessor;
  }

 private:
  static void leave(XercesSessionObject& object, bool destroyIdle);

  static inline XercesSessionObject* first = nullptr;
  static inline std::atomic<const xercesc::XMLNetAccessor*> listener{nullptr};
};

namespace {

// Forwards to the library's own net accessor (none when the library has
// none) and tells the objects when the library deletes it.
class EndOfSessionListener final : public xercesc::XMLNetAccessor {
 public:
  explicit EndOfSessionListener(xercesc::XMLNetAccessor* own) : own_(own) {}
  ~EndOfSessionListener() override {
    // Comes before own_ is deleted, so the held objects are destroyed while the library's accessor
    // still exists.
    XercesSessionObjects::endSession(this);
    delete own_;
  }
  const XMLCh* getId() const override { return own_ != nullptr ? own_->getId() : u""; }
  xercesc::BinInputStream* makeNew(const xercesc::XMLURL& url, const xercesc::XMLNetHTTPInfo* info) override {
    if (own_ == nullptr) {
      throw xercesc::MalformedURLException(__FILE__, __LINE__, xercesc::XMLExcepts::URL_UnsupportedProto);
    }
    return own_->makeNew(url, info);
  }

 private:
  xercesc::XMLNetAccessor* const own_;
};

// Objects left by an ended session stay reachable.
std::vector<XercesSessionObject::Held*>& leftObjects() {
  static auto* const left = new std::vector<XercesSessionObject::Held*>;
  return *left;
}

}  // namespace

void XercesSessionObjects::add(XercesSessionObject& object) {
  object.next_ = first;
  if (first != nullptr) first->previous_ = &object;
  first = &object;
}

void XercesSessionObjects::remove(XercesSessionObject& object) {
  if (object.previous_ != nullptr) {
    object.previous_->next_ = object.next_;
  } else {
    first = object.next_;
  }
  if (object.next_ != nullptr) object.next_->previous_ = object.previous_;
  object.previous_ = object.next_ = nullptr;
}

void XercesSessionObjects::enterSession() {
  if (listening()) return;
  // A listener that is set but not in place was replaced. The old objects are marked before a new
  // listener is stored, so that its end does not destroy them.
  if (listener.load(std::memory_order_relaxed) != nullptr) leaveAll();
  auto* made = new EndOfSessionListener(xercesc::XMLPlatformUtils::fgNetAccessor);
  xercesc::XMLPlatformUtils::fgNetAccessor = made;
  listener.store(made, std::memory_order_release);
}

void XercesSessionObjects::endSession(const xercesc::XMLNetAccessor* ending) {
  const std::lock_guard<std::mutex> lock(mutex());
  // A listener that was given up earlier may be deleted later; it must not end the objects of a
  // newer session.
  if (listener.load(std::memory_order_relaxed) != ending) return;
  // leave() neither unlinks nor deletes the object, so next_ is still valid afterwards.
  for (XercesSessionObject* object = first; object != nullptr; object = object->next_) leave(*object, true);
  listener.store(nullptr, std::memory_order_release);
}

void XercesSessionObjects::leaveAll() {
  for (XercesSessionObject* object = first; object != nullptr; object = object->next_) leave(*object, false);
  listener.store(nullptr, std::memory_order_release);
}

void XercesSessionObjects::leave(XercesSessionObject& object, bool destroyIdle) {
  int state = XercesSessionObject::IDLE;
  // Competes with the exchange in claim(): whichever comes first wins. If claim() did, the object
  // is IN_USE and is marked LEFT below.
  if (destroyIdle && object.state_.compare_exchange_strong(state, XercesSessionObject::ENDED)) {
    object.held_.reset();
    return;
  }
  state = object.state_.load();
  // The owner may switch between IDLE and IN_USE meanwhile, so the exchange is repeated with the
  // state just seen. ENDED and LEFT are final and stop the loop.
  while ((state == XercesSessionObject::IDLE || state == XercesSessionObject::IN_USE) &&
         !object.state_.compare_exchange_weak(state, XercesSessionObject::LEFT)) {
  }
}

// Runs before make(), so the object is already linked when its content is built. Should make()
// throw, this delegated constructor has completed and the destructor still unlinks the object.
XercesSessionObject::XercesSessionObject() {
  const std::lock_guard<std::mutex> lock(XercesSessionObjects::mutex());
  XercesSessionObjects::enterSession();
  XercesSessionObjects::add(*this);
}

XercesSessionObject::~XercesSessionObject() {
  const std::lock_guard<std::mutex> lock(XercesSessionObjects::mutex());
  XercesSessionObjects::remove(*this);
  if (state_.load() == LEFT) {
    // Held content of a session that is over is handed on undestroyed; held_ is null here if
    // make() threw.
    if (held_ != nullptr) leftObjects().push_back(held_.release());
    return;
  }
  // Still under the mutex, so endSession() on another thread waits until this content is gone.
  held_.reset();
}

bool XercesSessionObject::claim() {
  if (!XercesSessionObjects::listening()) {
    const std::lock_guard<std::mutex> lock(XercesSessionObjects::mutex());
    // Asked again under the mutex, because another thread may have entered a new session since the
    // first look.
    if (!XercesSessionObjects::listening()) XercesSessionObjects::leaveAll();
  }
  int idle = IDLE;
  return state_.compare_exchange_strong(idle, IN_USE);
}

void XercesSessionObject::release() {
  int inUse = IN_USE;
  // Fails when the session ended during the use: the state is then LEFT and must stay so, or a
  // later claim() would succeed.
  state_.compare_exchange_strong(inUse, IDLE);
}

}  // namespace olva::base
