#pragma once

#include <cstddef>

namespace benchmarks {

// How many blocks operator new and the aligned allocator have handed out so far.
size_t AllocationCount();

}  // namespace benchmarks
