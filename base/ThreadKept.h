#pragma once

// Objects kept per thread for reuse: the one mechanism behind the parser's
// block lists, the kept readers, the element tree, the writer's buffers and
// the match data of regular expressions.

#include <cstddef>
#include <memory>
#include <utility>

namespace olva::base {

// This thread's object of type T, made on first use and destroyed when the
// thread ends; from then on (also while it is being destroyed) null, so that
// late users fall back to doing without. Reached through one plain
// thread-local pointer.
template <class T>
class ThreadOwned {
 public:
  static T* get() {
    State& current = state;
    if (current.object != nullptr || current.ended) return current.object;
    return make();
  }

 private:
  struct State {
    T* object = nullptr;
    bool ended = false;
  };
  struct Owner {
    T object;
    ~Owner() {
      state.object = nullptr;
      state.ended = true;
    }
  };
  static T* make() {
    thread_local Owner owner;
    state.object = &owner.object;
    return state.object;
  }
  static inline thread_local State state;
};

// Up to Capacity idle objects of type T per thread (Tag tells kinds of one
// type apart). An object taken is the taker's alone, so a use started inside
// another one (a read from a callback of a read) takes another object or
// makes one; an object may be given back on any thread.
template <class T, std::size_t Capacity = 1, class Tag = T>
class ThreadKept {
 public:
  // The most recently kept idle object of this thread for which fits holds, or null.
  template <class Fits>
  static std::unique_ptr<T> take(const Fits& fits) {
    Store* store = ThreadOwned<Store>::get();
    if (store == nullptr) return nullptr;
    for (std::size_t i = store->count; i-- > 0;) {
      if (!fits(*store->idle[i])) continue;
      std::unique_ptr<T> taken(store->idle[i]);
      for (std::size_t k = i + 1; k < store->count; ++k) store->idle[k - 1] = store->idle[k];
      store->idle[--store->count] = nullptr;
      return taken;
    }
    return nullptr;
  }
  static std::unique_ptr<T> take() {
    return take([](const T&) { return true; });
  }
  // Kept for this thread's next take while it has room; destroyed otherwise.
  static void keep(std::unique_ptr<T> object) {
    Store* store = ThreadOwned<Store>::get();
    if (object == nullptr || store == nullptr || store->count == Capacity) return;
    store->idle[store->count++] = object.release();
  }

 private:
  struct Store {
    T* idle[Capacity] = {};
    std::size_t count = 0;
    ~Store() {
      for (std::size_t i = 0; i < count; ++i) delete idle[i];
    }
  };
};

// One use of a kept object: the thread's idle one or a new one, kept again
// afterwards unless discarded.
template <class T, std::size_t Capacity = 1, class Tag = T>
class KeptLease {
  using Kept = ThreadKept<T, Capacity, Tag>;

 public:
  // make() gives a std::unique_ptr<T> when no idle object is there.
  template <class Make>
  explicit KeptLease(const Make& make) : object_(Kept::take()) {
    if (object_ == nullptr) object_ = make();
  }
  ~KeptLease() {
    if (keep_) Kept::keep(std::move(object_));
  }
  KeptLease(const KeptLease&) = delete;
  KeptLease& operator=(const KeptLease&) = delete;

  T& get() const { return *object_; }
  // The object is destroyed after this use instead of kept.
  void discard() { keep_ = false; }

 private:
  std::unique_ptr<T> object_;
  bool keep_ = true;
};

}  // namespace olva::base
