#include "platform/memory.h"

#include <cstdlib>

namespace platform {

void* _aligned_malloc(size_t bytes, size_t alignment) {
  void* block = nullptr;
  return posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}

void _aligned_free(void* block) { std::free(block); }

}  // namespace platform
