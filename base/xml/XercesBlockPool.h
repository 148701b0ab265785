#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include <xercesc/framework/MemoryManager.hpp>

#include "base/ThreadKept.h"

// g++ names the address sanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define KRV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(KRV_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace olva::base {

class LastingXercesMemory;

// Small blocks of the parser's memory kept for reuse, per thread: the parser
// frees and makes the same small blocks again for every document. Each block
// carries its size class ahead of it, so that any thread may free it.
class XercesBlockPool {
 public:
  // The calling thread's kept blocks.
  struct FreeLists;

  // Throws std::bad_alloc.
  static void* allocate(std::size_t size) { return allocate(size, ofThread()); }
  static void deallocate(void* p) { deallocate(p, ofThread()); }

  // The same with the calling thread's lists at hand (null: the heap alone).
  static void* allocate(std::size_t size, FreeLists* lists) {
    const std::size_t kind = size <= LARGEST ? (size + GRAIN - 1) / GRAIN : LARGE;
    if (kind != LARGE && kind != 0 && lists != nullptr && lists->heads[kind] != nullptr) {
      Header* header = lists->heads[kind];
      lists->heads[kind] = header->next;
      --lists->counts[kind];
      header->kind = kind;
      unpoison(header + 1, kind * GRAIN);
      return header + 1;
    }
    const std::size_t room = kind == LARGE ? size : (kind == 0 ? 1 : kind) * GRAIN;
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + room));
    header->kind = kind == 0 ? 1 : kind;
    return header + 1;
  }
  static void deallocate(void* p, FreeLists* lists) {
    if (p == nullptr) return;
    Header* header = static_cast<Header*>(p) - 1;
    const std::size_t kind = header->kind;
    if (kind == LARGE || lists == nullptr || lists->counts[kind] >= KEPT) {
      ::operator delete(header);
      return;
    }
    poison(header + 1, kind * GRAIN);
    header->next = lists->heads[kind];
    lists->heads[kind] = header;
    ++lists->counts[kind];
  }

  // The calling thread's lists; null once its end began.
  static FreeLists* ofThread();
  [[gnu::cold, gnu::noinline]] static FreeLists* ofThreadOutOfLine();

 private:
  friend class LastingXercesMemory;

  // Kept blocks are poisoned, so that the address sanitizer still reports a
  // use after free.
  static void poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t size) {
#if defined(KRV_ADDRESS_SANITIZER)
    ASAN_POISON_MEMORY_REGION(p, size);
#endif
  }
  static void unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t size) {
#if defined(KRV_ADDRESS_SANITIZER)
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#endif
  }

  static constexpr std::size_t GRAIN = 16;
  static constexpr std::size_t LARGEST = 256;
  static constexpr std::size_t KINDS = LARGEST / GRAIN + 1;
  static constexpr std::size_t LARGE = KINDS;
  static constexpr std::uint32_t KEPT = 256;  // blocks kept per size class

  union alignas(std::max_align_t) Header {
    std::size_t kind;  // while in use
    Header* next;      // while kept
  };

 public:
  struct FreeLists {
    Header* heads[KINDS] = {};
    std::uint32_t counts[KINDS] = {};
    // Every block back to the heap.
    void clear();
  };
};

// The parser's memory of one thread, in that thread's lists, which it holds
// itself: reached without a thread-local lookup by whoever runs on the
// thread it serves, on any other thread through that thread's own. It is
// never destroyed, so that whatever was made in it (a kept reader, an
// exception) stays whole whatever the parser library's memory manager does:
// when its thread ends, its blocks go back to the heap and it waits for a
// thread that starts later.
class LastingXercesMemory final : public xercesc::MemoryManager {
 public:
  // The calling thread's memory; once its end began, a memory that serves
  // every thread through its own lists.
  static LastingXercesMemory* instance();
  // The calling thread's; null once its end began (or when none could be made).
  static LastingXercesMemory* ofThread();

  MemoryManager* getExceptionMemoryManager() override { return this; }
  void* allocate(XMLSize_t size) override;
  void deallocate(void* p) override { XercesBlockPool::deallocate(p, lists()); }

 private:
  friend class XercesBlockPool;
  LastingXercesMemory() = default;
  // The calling thread's lists.
  XercesBlockPool::FreeLists* lists() {
    if (servedThread_.load(std::memory_order_acquire) == threadPointer()) return &lists_;
    return XercesBlockPool::ofThreadOutOfLine();
  }
  static const void* threadPointer() { return __builtin_thread_pointer(); }
  // One of the idle memories, or a new one, for the calling thread.
  static LastingXercesMemory* claim();
  // Its thread ended.
  void release();

  // The thread it serves now (its thread pointer; null for none).
  std::atomic<const void*> servedThread_{nullptr};
  XercesBlockPool::FreeLists lists_;
  std::atomic<bool> claimed_{false};
  LastingXercesMemory* nextMade_ = nullptr;  // every memory made, from the last on

  // The thread's claim on a memory.
  struct ThreadClaim {
    LastingXercesMemory* memory = claim();
    ~ThreadClaim() {
      if (memory != nullptr) memory->release();
    }
  };
};

inline XercesBlockPool::FreeLists* XercesBlockPool::ofThread() {
  LastingXercesMemory* memory = LastingXercesMemory::ofThread();
  return memory != nullptr ? &memory->lists_ : nullptr;
}

inline LastingXercesMemory* LastingXercesMemory::ofThread() {
  ThreadClaim* claim = ThreadOwned<ThreadClaim>::get();
  return claim != nullptr ? claim->memory : nullptr;
}

}  // namespace olva::base
