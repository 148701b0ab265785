#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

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

// Small blocks of the parser's memory kept for reuse, per thread: the parser
// frees and makes the same small blocks again for every document. Each block
// carries its size class ahead of it, so that any thread may free it.
class XercesBlockPool {
 public:
  // Throws std::bad_alloc.
  static void* allocate(std::size_t size) {
    const std::size_t kind = size <= LARGEST ? (size + GRAIN - 1) / GRAIN : LARGE;
    FreeLists* lists = listsOfThread();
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

  static void deallocate(void* p) {
    if (p == nullptr) return;
    Header* header = static_cast<Header*>(p) - 1;
    const std::size_t kind = header->kind;
    FreeLists* lists = kind != LARGE ? listsOfThread() : nullptr;
    if (lists == nullptr || lists->counts[kind] >= KEPT) {
      ::operator delete(header);
      return;
    }
    poison(header + 1, kind * GRAIN);
    header->next = lists->heads[kind];
    lists->heads[kind] = header;
    ++lists->counts[kind];
  }

 private:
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

  struct FreeLists {
    Header* heads[KINDS] = {};
    std::uint32_t counts[KINDS] = {};
  };
  // The thread's lists; once they are destroyed blocks go back to the heap at once.
  struct Lists : FreeLists {
    ~Lists() {
      for (std::size_t kind = 0; kind < KINDS; ++kind) {
        for (Header*& head = heads[kind]; head != nullptr;) {
          Header* next = head->next;
          unpoison(head + 1, kind * GRAIN);
          ::operator delete(head);
          head = next;
        }
      }
    }
  };
  static FreeLists* listsOfThread() { return ThreadOwned<Lists>::get(); }
};

}  // namespace olva::base
