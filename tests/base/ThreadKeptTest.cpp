#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "base/ThreadKept.h"

using olva::base::KeptLease;
using olva::base::ThreadKept;

namespace {

// Counts the objects alive.
struct Counted {
  static inline std::atomic<int> alive{0};
  explicit Counted(int size = 0) : size(size) { ++alive; }
  ~Counted() { --alive; }
  int size;
};

std::unique_ptr<Counted> make() { return std::make_unique<Counted>(); }

// Gives an object back while the thread's objects are being destroyed.
struct LateKeeper {
  ~LateKeeper() { ThreadKept<Counted, 1, LateKeeper>::keep(std::make_unique<Counted>()); }
};

}  // namespace

// A use started inside a use gets an object of its own; afterwards the
// thread keeps one of them, and the next use gets that one.
TEST(ThreadKept, AUseInsideAUseGetsAnObjectOfItsOwn) {
  std::thread([] {
    const Counted* outer = nullptr;
    const Counted* inner = nullptr;
    {
      KeptLease<Counted> first(make);
      outer = &first.get();
      {
        KeptLease<Counted> nested(make);
        inner = &nested.get();
        EXPECT_NE(inner, outer);
        EXPECT_EQ(Counted::alive, 2);
      }
    }
    EXPECT_EQ(Counted::alive, 1);
    KeptLease<Counted> next(make);
    EXPECT_EQ(&next.get(), inner);
    next.discard();
  }).join();
  EXPECT_EQ(Counted::alive, 0);
}

// What a thread keeps goes when it ends, also what is given back while its
// kept objects are being destroyed; an object given back on another thread
// is kept there.
TEST(ThreadKept, ObjectsGoWithTheirThreadAndMayBeGivenBackAnywhere) {
  std::unique_ptr<Counted> moved;
  std::thread([&] {
    thread_local LateKeeper late;  // destroyed after the objects kept below
    (void)late;
    ThreadKept<Counted, 1, LateKeeper>::keep(std::make_unique<Counted>());
    ThreadKept<Counted>::keep(std::make_unique<Counted>());
    moved = std::make_unique<Counted>();
    EXPECT_EQ(Counted::alive, 3);
  }).join();
  EXPECT_EQ(Counted::alive, 1);
  std::thread([&] {
    const Counted* given = moved.get();
    ThreadKept<Counted>::keep(std::move(moved));
    EXPECT_EQ(ThreadKept<Counted>::take().get(), given);
    ThreadKept<Counted>::keep(std::make_unique<Counted>());
  }).join();
  EXPECT_EQ(Counted::alive, 0);
}

// Several objects are kept up to the capacity; a take finds the most
// recently kept one that fits.
TEST(ThreadKept, TakeFindsTheLatestThatFits) {
  std::thread([] {
    using Kept = ThreadKept<Counted, 2>;
    for (const int size : {1, 3, 2}) Kept::keep(std::make_unique<Counted>(size));
    EXPECT_EQ(Counted::alive, 2);
    const auto atLeast = [](int size) { return [size](const Counted& c) { return c.size >= size; }; };
    EXPECT_EQ(Kept::take(atLeast(4)), nullptr);
    const std::unique_ptr<Counted> three = Kept::take(atLeast(1));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->size, 3);
    EXPECT_EQ(Kept::take(atLeast(1))->size, 1);
    EXPECT_EQ(Kept::take(), nullptr);
  }).join();
  EXPECT_EQ(Counted::alive, 0);
}
