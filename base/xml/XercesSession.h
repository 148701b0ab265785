#pragma once

// The parser library's session, from its initialisation to its termination,
// as objects that must not outlive it see it. The host starts and ends the
// session; the library has no registry for code to be run at its end, so
// the session's end is heard through the one object the library lets a
// program put in its place and deletes early in its termination, while its
// services still stand: the net accessor, replaced by one that forwards to
// the library's own. Should someone else replace that one in turn, the end
// can no longer be heard: every object made before is then left.

#include <atomic>
#include <memory>

namespace olva::base {

// An object of the session it was made in, kept by one thread between its
// uses: at the session's end it is destroyed if idle, and left whole but
// never used again if in use (destroying it then would reach into the ended
// session's state). Made, claimed, released and destroyed on any thread,
// one at a time.
class XercesSessionObject {
 public:
  class Held {
   public:
    virtual ~Held() = default;
  };

  // Marks the session as one that objects live in (noticing a new one), then
  // holds what make() gives, a std::unique_ptr<Held>, made after that.
  template <class Make>
  explicit XercesSessionObject(const Make& make) : XercesSessionObject() {
    held_ = make();
  }
  ~XercesSessionObject();
  XercesSessionObject(const XercesSessionObject&) = delete;
  XercesSessionObject& operator=(const XercesSessionObject&) = delete;

  // For one use: false when the object's session has ended.
  bool claim();
  void release();
  Held& held() const { return *held_; }

 private:
  enum State : int { IDLE, IN_USE, ENDED, LEFT };
  XercesSessionObject();
  friend class XercesSessionObjects;

  std::unique_ptr<Held> held_;
  std::atomic<int> state_{IN_USE};
  XercesSessionObject* previous_ = nullptr;
  XercesSessionObject* next_ = nullptr;
};

}  // namespace olva::base
