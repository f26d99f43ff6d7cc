#pragma once

#include <cstddef>

namespace platform {

// A block that starts on `alignment` (a power of two, at most 128), or null when there is no room.
void* _aligned_malloc(size_t bytes, size_t alignment);
void _aligned_free(void* block);

}  // namespace platform
