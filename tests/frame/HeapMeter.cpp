/*
 * Counts heap bytes in process-wide atomics while a meter exists and tracks the highest level
 * reached. Allocations arrive either through the sanitizer's hooks or through the replaced
 * operators new and delete, and both ways pass through blockSize before they reach allocated and
 * released. Because the counters are shared, a second meter resets the first one, so measurements
 * have to follow one another.
 */
#include "tests/frame/HeapMeter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> measuring{false};
// Signed, because a block taken before the start and freed during the measurement lowers the count
// below zero.
std::atomic<std::int64_t> inUse{0};
std::atomic<std::int64_t> highest{0};

// What the C library's allocator takes for a block of that many bytes: its
// header word, rounded up to 16 bytes, at least 32.
std::size_t blockSize(std::size_t requested) {
  // A request of 100 gives 123, cut down to 112; one of 10 gives 32.
  const std::size_t size = (requested + 8 + 15) & ~std::size_t{15};
  return size < 32 ? 32 : size;
}

void allocated(std::size_t size) {
  if (!measuring.load(std::memory_order_relaxed)) return;
  const std::int64_t now = inUse.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
                           static_cast<std::int64_t>(size);
  std::int64_t seen = highest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends as soon as this thread has stored its level
  // or another one has stored a higher level.
  while (now > seen && !highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
}

void released(std::size_t size) {
  if (measuring.load(std::memory_order_relaxed)) inUse.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

void mallocHook(const volatile void*, std::size_t size) { allocated(blockSize(size)); }
void freeHook(const volatile void* p) {
  if (p != nullptr) released(blockSize(__sanitizer_get_allocated_size(p)));
}

void installHooks() {
  // The static makes the registration happen once, however many meters are created; a second one
  // would count each block twice.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
  (void)installed;
}

}  // namespace

#else

#include <malloc.h>

namespace {

void installHooks() {}

void* allocate(std::size_t size) {
  // malloc(0) may return null, which would look like a failure here, so at least one byte is
  // requested.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  // The usable size leaves out the header word, so blockSize leads back to the block's full size:
  // 24 usable bytes count as 32.
  allocated(blockSize(malloc_usable_size(p)));
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read before the free, and it comes from the same function as in allocate,
  // so each block subtracts what it added.
  released(blockSize(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// The delete forms are replaced together with the new forms, since a block from malloc has to go
// back through free.
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

#endif

HeapMeter::HeapMeter() {
  installHooks();
  // Both counters are reset before the flag goes up, so that nothing counted from then on is lost.
  inUse = 0;
  highest = 0;
  measuring = true;
}

HeapMeter::~HeapMeter() { measuring = false; }

std::int64_t HeapMeter::peak() const { return highest.load(); }

std::int64_t HeapMeter::current() const { return inUse.load(); }
