#pragma once

// The allocations of this executable, counted, and the N-th of them failing on
// demand: operator new throws std::bad_alloc, the parser's memory manager
// throws the parser's OutOfMemoryException.

#include <cstdint>
#include <xercesc/framework/MemoryManager.hpp>

namespace krv_test {

class FailingAllocations {
 public:
  // Counts from now on; the n-th allocation fails (counted from 1), once.
  static void failAt(std::uint64_t n);
  // Stops failing; answers the allocations counted since failAt.
  static std::uint64_t stop();
  // True when the allocation to fail has failed since failAt.
  static bool failed();
  // True when the parser library asked for the allocation that failed: after
  // an OutOfMemoryException it deliberately skips its clean-up and leaks.
  static bool failedInParserLibrary();
};

// The memory manager the test hands the parser library, counted with the rest.
class FailingXercesMemory final : public xercesc::MemoryManager {
 public:
  xercesc::MemoryManager* getExceptionMemoryManager() override { return this; }
  void* allocate(XMLSize_t size) override;
  void deallocate(void* p) override;
};

}  // namespace krv_test
