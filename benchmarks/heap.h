#pragma once

#include <cstddef>
#include <functional>

// The memory that the process holds, as the kernel counts it.
namespace benchmarks {

// After the allocator has given back all it can.
size_t ResidentBytes();

// How far the resident memory rises, at its highest, while `action` runs.
size_t PeakBytesOf(const std::function<void()>& action);

}  // namespace benchmarks
