#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "platform/memory.h"

namespace Torv {

struct BadAllocation : std::bad_alloc {
  const char* what() const noexcept override { return "bad allocation"; }
};

// Hands out blocks that start on the boundary of the widest vector register in use.
template <class T>
struct AlignedAllocator {
  using value_type = T;
  static constexpr size_t kAlignment = 32;

  AlignedAllocator() = default;
  template <class Other>
  AlignedAllocator(const AlignedAllocator<Other>&) {}

  T* allocate(size_t count) {
    void* block = platform::_aligned_malloc(count * sizeof(T), kAlignment);
    if (!block && count != 0) throw BadAllocation();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) { platform::_aligned_free(block); }

  bool operator==(const AlignedAllocator&) const = default;
};

using AlignedFloatAllocator = AlignedAllocator<float>;

// The storage of every float array: a standard vector whose first element is 32-byte aligned.
class AlignedFloatVector : public std::vector<float, AlignedFloatAllocator> {
 public:
  using vector::vector;

  // Moves the elements into a block of `newCapacity` floats, or of size() when that is more.
  // Changes nothing when it throws.
  void Reallocate(size_t newCapacity) {
    AlignedFloatVector moved;
    moved.reserve(std::max(newCapacity, size()));
    moved.assign(begin(), end());
    swap(moved);
  }
};

}  // namespace Torv
