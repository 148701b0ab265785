/*
 * Replaces the global operator new and operator delete of the executable, so that allocations made
 * through them pass one atomic counter and a chosen one throws. A test arms the counter with
 * failAt, runs its code, calls stop, and then asks the two flags what happened.
 * FailingXercesMemory forwards to the same operators, so the parser's requests share that
 * numbering. The counter and flags are process-wide: one measurement at a time.
 */
#include "tests/oom/FailingAllocations.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <xercesc/util/OutOfMemoryException.hpp>

namespace {

// The counter goes on after stop and is reset only by failAt. A failing value of 0 matches no
// allocation, because the first one is already number 1.
std::atomic<std::uint64_t> counted{0};
std::atomic<std::uint64_t> failing{0};
std::atomic<bool> hasFailed{false};
std::atomic<bool> inParserLibrary{false};

// True when a frame of the calling stack lies in the parser library.
bool calledFromParserLibrary() {
  // Only the 64 innermost frames are looked at.
  void* frames[64];
  const int depth = ::backtrace(frames, 64);
  for (int i = 0; i < depth; ++i) {
    Dl_info info;
    if (::dladdr(frames[i], &info) != 0 && info.dli_fname != nullptr && std::strstr(info.dli_fname, "libxerces-c"))
      return true;
  }
  return false;
}

// backtrace loads the unwinder on its first call, which allocates.
[[maybe_unused]] const bool unwinderLoaded = [] {
  void* frame[1];
  return ::backtrace(frame, 1) >= 0;
}();

// An alignment of 0 stands for the default one. With failing at 3, the third call throws and the
// fourth gets memory again, since the counter has moved past 3.
void* allocate(std::size_t size, std::size_t alignment = 0) {
  const std::uint64_t n = counted.fetch_add(1, std::memory_order_relaxed) + 1;
  if (n == failing.load(std::memory_order_relaxed)) {
    hasFailed.store(true, std::memory_order_relaxed);
    // The stack has to be read before the throw, while the caller's frames are still on it.
    inParserLibrary.store(calledFromParserLibrary(), std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  void* p = nullptr;
  if (alignment > alignof(std::max_align_t)) {
    // A size of 0 becomes 1, so a null pointer can only mean failure. Memory from posix_memalign
    // and malloc alike goes back through free, which lets the delete operators share one body.
    if (::posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) p = nullptr;
  } else {
    p = std::malloc(size == 0 ? 1 : size);
  }
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

template <class... Alignment>
void* allocateNothrow(std::size_t size, Alignment... alignment) noexcept {
  // The function is noexcept, so a bad_alloc leaving it would end the process.
  try {
    return allocate(size, static_cast<std::size_t>(alignment)...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

namespace krv_test {

void FailingAllocations::failAt(std::uint64_t n) {
  hasFailed = false;
  inParserLibrary = false;
  // Counting restarts before the new target is set, so n is relative to this call. failAt(0)
  // merely counts.
  counted = 0;
  failing = n;
}

std::uint64_t FailingAllocations::stop() {
  failing = 0;
  return counted.load();
}

bool FailingAllocations::failed() { return hasFailed.load(); }

bool FailingAllocations::failedInParserLibrary() { return inParserLibrary.load(); }

void* FailingXercesMemory::allocate(XMLSize_t size) {
  // The parser's own exception type replaces bad_alloc here.
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    throw xercesc::OutOfMemoryException();
  }
}

void FailingXercesMemory::deallocate(void* p) { ::operator delete(p); }

}  // namespace krv_test

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNothrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNothrow(size); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateNothrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateNothrow(size, alignment);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
