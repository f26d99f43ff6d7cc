// Linked into a benchmark, these take the place of the usual allocation functions.

#include "benchmarks/allocation_count.h"

#include <cstdlib>
#include <new>

#include "platform/memory.h"

namespace {

size_t gAllocations = 0;

}  // namespace

size_t benchmarks::AllocationCount() { return gAllocations; }

void* platform::_aligned_malloc(size_t bytes, size_t alignment) {
  ++gAllocations;
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100 bytes
  // at 64 become 163 / 64 * 64 = 128.
  return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void platform::_aligned_free(void* block) { std::free(block); }

void* operator new(size_t bytes) {
  ++gAllocations;
  // malloc(0) may return null, which would be taken for a failure below.
  if (void* block = std::malloc(bytes > 0 ? bytes : 1)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
