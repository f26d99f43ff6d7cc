// posix_memalign leaves unusable scraps around each block, which for the many short samples of a
// training cost more than the samples themselves. So the block is cut from a plain one, and the
// byte before it says how far in it begins.

#include "platform/memory.h"

#include <cstdint>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size)
#endif

namespace platform {

void* _aligned_malloc(size_t bytes, size_t alignment) {
  if (bytes > SIZE_MAX - alignment) return nullptr;
  auto* plain = static_cast<uint8_t*>(std::malloc(bytes + alignment));
  if (!plain) return nullptr;
  const size_t offset = alignment - reinterpret_cast<uintptr_t>(plain) % alignment;
  uint8_t* block = plain + offset;
  block[-1] = static_cast<uint8_t>(offset);
  ASAN_POISON_MEMORY_REGION(block + bytes, alignment - offset);
  return block;
}

void _aligned_free(void* block) {
  auto* bytes = static_cast<uint8_t*>(block);
  if (bytes) std::free(bytes - bytes[-1]);
}

}  // namespace platform
