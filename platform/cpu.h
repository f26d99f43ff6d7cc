#pragma once

#include <array>
#include <cstdint>

namespace platform {

// EAX, EBX, ECX and EDX of CPUID leaf 1.
std::array<uint32_t, 4> CpuidLeaf1();

// Whether the operating system keeps the 256-bit registers across a task switch. Without that an
// AVX instruction faults even on a processor that has it.
bool SystemSavesAvxState();

}  // namespace platform
