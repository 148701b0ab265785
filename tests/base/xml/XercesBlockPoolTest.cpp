#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "base/xml/XercesBlockPool.h"

using olva::base::LastingXercesMemory;
using olva::base::XercesBlockPool;

// Blocks of every size hold what is written into them, come back for reuse
// and may be freed by another thread.
TEST(XercesBlockPool, BlocksAreWholeReusedAndFreedAnywhere) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{255},
                                 std::size_t{256}, std::size_t{257}, std::size_t{5000}}) {
    std::vector<void*> blocks;
    for (int i = 0; i < 300; ++i) {
      void* block = XercesBlockPool::allocate(size);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
      std::memset(block, i & 0xFF, size);
      blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
      for (std::size_t k = 0; k < size; ++k) ASSERT_EQ(bytes[k], i & 0xFF) << size;
    }
    for (void* block : blocks) XercesBlockPool::deallocate(block);
  }
  void* first = XercesBlockPool::allocate(40);
  XercesBlockPool::deallocate(first);
  EXPECT_EQ(XercesBlockPool::allocate(48), first);  // the same size class

  std::thread other([first] { XercesBlockPool::deallocate(first); });
  other.join();
  XercesBlockPool::deallocate(nullptr);
}

// A thread's memory keeps its blocks for that thread, serves every other
// thread from that thread's own blocks, and outlives its thread.
TEST(XercesBlockPool, AThreadsMemoryServesEveryThreadAndOutlivesItsThread) {
  LastingXercesMemory* here = LastingXercesMemory::instance();
  LastingXercesMemory* other = nullptr;
  void* freedHere = nullptr;
  void* leftOpen = nullptr;
  std::thread thread([&] {
    other = LastingXercesMemory::instance();
    void* block = other->allocate(40);
    other->deallocate(block);
    EXPECT_EQ(other->allocate(40), block);  // kept for its own thread
    freedHere = block;
    leftOpen = other->allocate(200);
  });
  thread.join();
  ASSERT_NE(here, other);
  for (void* block : {freedHere, leftOpen}) {
    other->deallocate(block);  // into this thread's blocks
    EXPECT_EQ(here->allocate(block == freedHere ? 48 : 208), block);
    here->deallocate(block);
  }
  // Threads one after another take up the memories of ended ones.
  std::set<LastingXercesMemory*> memories;
  for (int i = 0; i < 20; ++i) {
    std::thread([&memories] { memories.insert(LastingXercesMemory::instance()); }).join();
  }
  EXPECT_LE(memories.size(), 2u);
}

#if defined(KRV_ADDRESS_SANITIZER)
// A block kept for reuse is poisoned: a use after free is still reported.
TEST(XercesBlockPoolDeathTest, AKeptBlockCannotBeTouched) {
  auto* block = static_cast<volatile char*>(XercesBlockPool::allocate(32));
  block[0] = 'x';
  XercesBlockPool::deallocate(const_cast<char*>(block));
  EXPECT_DEATH(block[1] = 'y', "use-after-poison");
}
#endif
