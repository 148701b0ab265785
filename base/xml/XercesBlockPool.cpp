/*
 * Gives each thread a memory of its own for the parser's small blocks and takes it back when the
 * thread ends. claim() first looks for an idle memory in the linked list of all made so far and
 * prepends a new one when it finds none; release() empties the lists before it offers the memory
 * again. allocate() draws on the lists that lists() picks for the running thread.
 */
#include "base/xml/XercesBlockPool.h"

#include <xercesc/util/OutOfMemoryException.hpp>

namespace olva::base {

namespace {

// Every memory made; only ever prepended to, so that a walk needs no lock
// (and a child of fork finds none held).
std::atomic<LastingXercesMemory*> lastMade{nullptr};

}  // namespace

XercesBlockPool::FreeLists* XercesBlockPool::ofThreadOutOfLine() { return ofThread(); }

void XercesBlockPool::FreeLists::clear() {
  for (std::size_t kind = 0; kind < KINDS; ++kind) {
    for (Header*& head = heads[kind]; head != nullptr;) {
      Header* next = head->next;
      unpoison(head + 1, kind * GRAIN);
      ::operator delete(head);
      head = next;
    }
    counts[kind] = 0;
  }
}

LastingXercesMemory* LastingXercesMemory::instance() {
  if (LastingXercesMemory* own = ofThread()) return own;
  // Serves no thread of its own.
  static auto* const shared = new LastingXercesMemory;
  // It is not linked into lastMade, so claim() cannot hand it to a thread.
  return shared;
}

void* LastingXercesMemory::allocate(XMLSize_t size) {
  try {
    return XercesBlockPool::allocate(size, lists());
  } catch (const std::bad_alloc&) {
    throw xercesc::OutOfMemoryException();
  }
}

LastingXercesMemory* LastingXercesMemory::claim() {
  LastingXercesMemory* memory = lastMade.load(std::memory_order_acquire);
  for (; memory != nullptr; memory = memory->nextMade_) {
    bool claimed = false;
    if (memory->claimed_.compare_exchange_strong(claimed, true, std::memory_order_acq_rel)) break;
  }
  if (memory == nullptr) {
    // Without room the thread does without kept blocks.
    memory = new (std::nothrow) LastingXercesMemory;
    if (memory == nullptr) return nullptr;
    memory->claimed_.store(true, std::memory_order_relaxed);
    memory->nextMade_ = lastMade.load(std::memory_order_relaxed);
    // A failed exchange writes the current head into nextMade_, so the retry needs no body.
    while (!lastMade.compare_exchange_weak(memory->nextMade_, memory, std::memory_order_release,
                                           std::memory_order_relaxed)) {
    }
  }
  memory->servedThread_.store(threadPointer(), std::memory_order_release);
  return memory;
}

void LastingXercesMemory::release() {
  servedThread_.store(nullptr, std::memory_order_release);
  lists_.clear();
  // Stored last: from here another thread may claim the memory and set servedThread_, which a
  // later null would wipe out.
  claimed_.store(false, std::memory_order_release);
}

}  // namespace olva::base
